#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The directory of an ICO or CUR file, read from its bytes: decoders size some of its pictures by the directory and
// others by their own header, and Qt's counts them in a way of its own.

bool isIconFile(std::string_view file);

/// How many pictures the directory of an ICO or CUR file lists; none for another file.
std::optional<std::size_t> iconPictureCount(std::string_view file);

/// Whether the file ends before the pictures that its directory lists, or inside the directory.
bool iconShorterThanItsPictures(std::string_view file);

/// The one picture that the directory of an ICO or CUR file lists, where it is stored as BMP, without a file header, as
/// far as the file holds it; none for another.
std::optional<std::string_view> iconBmpPicture(std::string_view file);

/// Why OK must not write over an ICO or CUR file of one picture, in words for the user; empty where it may.
std::string iconRefusal(std::string_view file);
