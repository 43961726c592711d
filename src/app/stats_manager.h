#pragma once

#include "app/manager_base.h"

/// Timings to look at in a debugger.
class StatsManager final : public ManagerBase {
 public:
  int priority() const override { return 1; }
  std::string name() const override { return "Stats Manager"; }

  int histogramPaintMs = 0;
};
