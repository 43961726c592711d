#pragma once

#include <string>

std::string appVersion();
