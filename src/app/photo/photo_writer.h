#pragma once

#include <string>

#include "app/photo/photo.h"
#include "base/error.h"

/// Writes 8 bits a channel without alpha, in the format that the suffix names. The new file is made and checked in
/// memory, so a failure, whose message is for the user, leaves the old one as it was.
velantor::Error writePhoto(const Photo& photo, const std::string& path);
