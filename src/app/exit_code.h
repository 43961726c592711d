#pragma once

#include <atomic>

// The exit code tells the host what became of its photograph.
constexpr int exit_code_cancelled = 0;
constexpr int exit_code_applied = 1;
constexpr int exit_code_failed = 2;

/// For an editor that cannot go on. Once the photograph is written the host must hear so, whatever fails afterwards.
inline std::atomic<int> exitCodeOnFailure = exit_code_failed;
