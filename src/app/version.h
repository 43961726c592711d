#pragma once

#include <string>

std::string appVersion();
/// The date and time of the build.
std::string buildStamp();
