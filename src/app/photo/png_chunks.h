#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/file_format.h"
#include "app/photo/file_sections.h"

// The chunks of a PNG file.

constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";

/// Whether a PNG file makes one colour, or some of its palette, transparent.
bool holdsPngColourKey(std::string_view file);

/// For a PNG file that has no colour profile yet, under the profile's own name, or else under "ICC Profile".
void insertPngProfile(std::string& file, std::string_view profile, std::string_view name);

/// The name of the colour profile of a PNG file; empty for none.
std::string pngProfileName(std::string_view file);

/// Whether it is a PNG chunk that tells the colours, which other formats tell with the colour profile.
bool describesPngColours(const TextSection& section);

// The PNG halves of what file_format.h does for any format.

/// Whether a chunk claims more bytes than follow it. A decoder would ask for all of them before it found out.
bool pngRunsPastItsEnd(std::string_view file);

/// Whether its IDAT chunks are too short for the picture that its header states, even at Deflate's largest ratio. A
/// decoder asks for memory for the whole picture before it inflates a byte.
bool pngShorterThanItsPicture(std::string_view file);

/// The eXIf chunk, or else the first Exif block that a text holds as ImageMagick writes it; empty for none.
std::string pngExifBlock(std::string_view file);

/// Behind the header.
void insertPngExif(std::string& file, std::string_view block);

std::vector<TextSection> pngTextSections(std::string_view file);

/// The chunks among the sections, behind the header; the JPEG segments among them are left out.
void insertPngChunks(std::string& file, const std::vector<TextSection>& sections);

std::vector<std::string> pngXmpPackets(std::string_view file);
std::vector<TextSection> pngXmpSections(std::string_view file);
std::vector<MetadataPiece> pngMetadataPieces(std::string_view file);

/// The density of the pHYs chunk; none for a file without one.
std::optional<DensityPlace> physDensity(std::string_view file);

/// Puts the density in the place of the one that `place` found.
void writePhysDensity(std::string& file, const DensityPlace& place, const StatedDensity& density);
