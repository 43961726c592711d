#pragma once

#include <string>
#include <string_view>

// Work on the bytes of an image file that needs no decoding.

bool isTiffFile(std::string_view file);

/// Whether it is a JPEG or BMP file that ends before its picture does. Their decoders make up the rest and succeed.
bool isCutOff(std::string_view file);

/// Puts a chunk right behind the header of a PNG file.
void insertPngChunk(std::string& file, std::string_view type, std::string_view data);
