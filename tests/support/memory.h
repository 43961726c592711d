#pragma once

#include <sys/resource.h>

// What a test's process has taken of the machine's memory.

/// The most memory that the process has held at once so far, in megabytes. CTest runs each test in a process of its
/// own, so that the growth over a step is what that step took.
inline long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // Reported in kilobytes.
}
