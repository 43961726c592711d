#pragma once

#include <string>
#include <string_view>
#include <vector>

// Work on the bytes of an image file that needs no decoding.

bool isTiffFile(std::string_view file);

/// Whether it is a JPEG or BMP file that ends before its picture does. Their decoders make up the rest and succeed.
bool isCutOff(std::string_view file);

/// The Exif data of a JPEG or PNG file, from its byte order mark on; empty for none.
std::string_view findExifBlock(std::string_view file);

/// For a JPEG or PNG file that has no Exif data yet. A block that is too long for a JPEG segment is left out.
void insertExifBlock(std::string& file, std::string_view block);

/// For a PNG file that has no colour profile yet.
void insertPngProfile(std::string& file, std::string_view profile);

/// A JPEG segment or a PNG chunk with metadata that Exiv2 would not write again.
struct TextSection {
  std::string type;
  std::string data;
};

/// The XMP of a JPEG file beyond its first segment, or the title, author, copyright and other texts of a PNG file.
std::vector<TextSection> findTextSections(std::string_view file);

/// Leaves out those of another format.
void insertTextSections(std::string& file, const std::vector<TextSection>& sections);
