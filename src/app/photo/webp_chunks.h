#pragma once

#include <string>
#include <string_view>

// The chunks of a WebP file, a RIFF container.

/// Whether the file begins as a WebP file does.
bool isWebpFile(std::string_view file);

/// The Exif block of a WebP file's EXIF chunk, from its byte order mark on; empty for none. The chunk holds it as it
/// is, or, as some programs write it, behind the "Exif\0\0" of a JPEG segment.
std::string webpExifBlock(std::string_view file);

/// What stands in front of that block in its chunk: "Exif\0\0", or nothing.
std::string webpExifLead(std::string_view file);

/// For a WebP file with no Exif data yet: a chunk of the lead and the block in front of the XMP data, or else at the
/// end, as WebP orders them, with the Exif flag of the extended header set. A file without that header, which only
/// announces an Exif chunk to readers, is left as it is.
void insertWebpExif(std::string& file, std::string_view block, std::string_view lead);
