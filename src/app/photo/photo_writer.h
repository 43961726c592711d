#pragma once

#include <string>
#include <string_view>

#include "app/photo/photo.h"
#include "base/error.h"

/// Writes 8 bits a channel without alpha, in the format that the suffix names, and refuses one that cannot hold the
/// picture's colours, such as PGM for a picture in colour. The new file is made and checked in memory, so a failure,
/// whose message is for the user, leaves the old one as it was.
velantor::Error writePhoto(const Photo& photo, const std::string& path);

/// What of the photograph's metadata and stated density, as they were read when it was opened, `file`, written in its
/// place, does not hold as they were, or holds that the photograph did not; in words for the user, empty when it holds
/// all and no more. A file in which no metadata can be read holds none.
std::string lostInNewFile(const Photo& photo, std::string_view file);

/// Why `writePhoto` will fail whatever the edit, found by making the new file as it does, in memory, with a copy of
/// the photograph's picture of at most 32 pixels a side and of its shape, in the format that the suffix names; in the
/// words that `writePhoto` then uses. Empty where the small file holds all that it must, or where `refusalToWrite`
/// tells already why it will fail.
/// What becomes of the metadata in a format does not depend on the pixels, so the small file is checked as the new
/// one is, but for what is about the picture alone: an encoder that fails and a new file that does not decode to the
/// picture's size are left to `writePhoto`, which finds them with the picture itself. The Exif thumbnail is the one
/// part of the metadata made from the pixels, and the small picture's takes fewer bytes than the edit's may: where the
/// edit's has no room beside the Exif data in a JPEG segment, only `writePhoto` finds it.
std::string trialRefusal(const Photo& photo, const std::string& path);

/// Why `writePhoto` would fail whatever the picture, before it encodes anything: the suffix names a format that is not
/// written, or the photograph holds what cannot go back. No failure where it would try.
velantor::Error refusalToWrite(const Photo& photo, const std::string& path);
