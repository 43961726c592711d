#pragma once

#include "app/manager_base.h"
#include "base/subject.h"

/// Runs the start-up sequence and is the gate that tells whether the editor may render. GUI thread only.
class IntegrityManager final : public ManagerBase {
 public:
  int priority() const override { return 0; }
  std::string name() const override { return "Integrity Manager"; }

  using ManagerBase::init;
  /// Brings up the managers in their order. Only the full mode has presets and shows errors.
  void init(bool fullMode);
  bool isInitialised() const { return initialised_; }

  /// True when no error is pending. Otherwise it sees to it that the user is told of each error, once.
  bool readyOrResolve();

 private:
  void showNextError() const;

  bool initialised_ = false;
  bool fullMode_ = false;
  velantor::Subscription newErrors_;
};
