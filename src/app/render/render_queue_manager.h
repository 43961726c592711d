#pragma once

#include <memory>
#include <string>

#include "app/manager_base.h"
#include "base/subject.h"
#include "state/state_record.h"

class FilmProfileManager;
class IntegrityManager;

/// Owns the edit that the user is making and publishes every change of it. GUI thread only.
class RenderQueueManager final : public ManagerBase {
 public:
  void init() override;
  int priority() const override { return 2; }
  std::string name() const override { return "Render Queue Manager"; }

  /// Changed in place; others learn of it from the next `commit`.
  StateRecord& stateRecord() { return record_; }
  /// Binds the record to its film and print and publishes a copy, unless an error is pending. Either way the flags
  /// are cleared, since they describe this one change.
  void commit();
  velantor::Observable<StateRecord>& getStateObservable() { return subject_; }

 private:
  StateRecord record_;
  velantor::Subject<StateRecord> subject_;
  std::shared_ptr<FilmProfileManager> filmProfiles_;
  std::shared_ptr<IntegrityManager> integrity_;
};
