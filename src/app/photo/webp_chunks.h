#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/file_format.h"

// The chunks of a WebP file, a RIFF container.

/// Whether the file begins as a WebP file does.
bool isWebpFile(std::string_view file);

/// The Exif block of a WebP file's EXIF chunk, from its byte order mark on; empty for none. The chunk holds it as it
/// is, or, as some programs write it, behind the "Exif\0\0" of a JPEG segment.
std::string webpExifBlock(std::string_view file);

/// What stands in front of that block in its chunk: "Exif\0\0", or nothing.
std::string webpExifLead(std::string_view file);

/// For a WebP file with no Exif data yet: a chunk of the lead and the block in front of the XMP data, or else at the
/// end, as WebP orders them, with the Exif flag of the extended header set. A file without that header gets one, as
/// readers look for an Exif chunk only where it announces one.
void insertWebpExif(std::string& file, std::string_view block, std::string_view lead);

/// The chunks of other programs, which go back byte for byte on the side of the picture's data where they stood:
/// RIFF's texts (IART, ICOP, INAM, ICMT and the others), Photoshop's resources (PSAI), and any others.
std::vector<TextSection> webpTextSections(std::string_view file);

/// Puts those of `sections` that are chunks of a WebP file in front of the picture's data or behind all else, where
/// they stood. Readers take chunks in front of the picture only behind an extended header, so a file without one
/// gets one.
void insertWebpChunks(std::string& file, const std::vector<TextSection>& sections);

/// For the picture alone, as the encoder writes it: the extended header and an ICCP chunk of `profile` in front.
void insertWebpProfile(std::string& file, std::string_view profile);

/// Why the metadata that the file holds cannot go back, in sentences for the user: a kind of metadata in more than one
/// chunk, of which the new file would hold one.
std::vector<std::string> webpRefusals(std::string_view file);

/// Whether a WebP file holds a still picture of that size whose data is `picture`, the first chunk of the picture's
/// data that the encoder wrote, byte for byte, in a container that libwebp's reader takes apart: so its decoder reads
/// the pixels that the encoder coded. Nothing is decoded.
bool webpHoldsPicture(std::string_view file, std::string_view encoded, std::uint32_t width, std::uint32_t height);
