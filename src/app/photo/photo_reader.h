#pragma once

#include <string>

#include "app/photo/photo.h"
#include "base/error.h"

/// Reads with Qt, or else with OpenCV, and converts no colours. The error's message is for the user.
velantor::Expected<Photo> readPhoto(const std::string& path);
