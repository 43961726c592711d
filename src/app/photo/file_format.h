#pragma once

#include <string_view>

// What the bytes of an image file tell without being decoded.

bool isTiffFile(std::string_view file);

/// Whether it is a JPEG or BMP file that ends before its picture does. Their decoders make up the rest and succeed.
bool isCutOff(std::string_view file);
