#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What libjpeg itself reports of a JPEG picture's data: the file's own word on whether all of its picture is there.

/// libjpeg's words for the first damage that it finds in the picture of a JPEG file, such as "Premature end of JPEG
/// file"; empty for none. Its warnings that tell of headers, not of pixels, are not damage. The picture is decoded at
/// an eighth of its size, which leaves out the inverse transform but none of the data.
std::string jpegDamage(std::string_view file);

/// Whether a message of libjpeg, as libtiff's JPEG codec passes it on in words, tells of damage to the picture.
bool isJpegDamageMessage(std::string_view message);

/// Where libjpeg, decoding the picture of a JPEG file, passed over bytes in front of a marker after its first scan
/// began: for each time, the place in `file` where the bytes that it passed over end. It does so where it has decoded
/// all the blocks of a piece of coded data before the piece ends.
std::vector<std::size_t> jpegPassedOver(std::string_view file);
