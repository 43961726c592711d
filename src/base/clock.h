#pragma once

#include <ctime>

namespace velantor::platform {

/// The UTC wall-clock time read as if it were local time, which is the form of the time stamps in preset files.
std::time_t utc_now();

}  // namespace velantor::platform
