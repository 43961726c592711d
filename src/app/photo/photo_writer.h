#pragma once

#include <string>
#include <string_view>

#include "app/photo/photo.h"
#include "base/error.h"

/// Writes 8 bits a channel without alpha, in the format that the suffix names. The new file is made and checked in
/// memory, so a failure, whose message is for the user, leaves the old one as it was.
velantor::Error writePhoto(const Photo& photo, const std::string& path);

/// What of the photograph's metadata and stated density, as they were read when it was opened, `file`, written in its
/// place, does not hold as they were, or holds that the photograph did not; in words for the user, empty when it holds
/// all and no more. A file in which no metadata can be read holds none.
std::string lostInNewFile(const Photo& photo, std::string_view file);

/// Why `writePhoto` would fail whatever the picture, before it encodes anything: the suffix names a format that is not
/// written, or the photograph holds what cannot go back. No failure where it would try.
velantor::Error refusalToWrite(const Photo& photo, const std::string& path);
