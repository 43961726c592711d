#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/file_format.h"
#include "app/photo/file_sections.h"

// The chunks of a PNG file.

constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";

/// Whether a PNG file holds frames of an animation beside its picture, which Qt's reader does not see.
bool holdsPngAnimation(std::string_view file);

/// Whether a PNG file makes one colour, or some of its palette, transparent.
bool holdsPngColourKey(std::string_view file);

/// For a PNG file that has no colour profile yet, under the profile's own name, or else under "ICC Profile".
void insertPngProfile(std::string& file, std::string_view profile, std::string_view name);

/// The name of the colour profile of a PNG file; empty for none.
std::string pngProfileName(std::string_view file);

/// Whether a PNG file holds a colour profile where readers look for one, in front of the picture's data. One behind it
/// they ignore as out of place.
bool holdsPngProfile(std::string_view file);

/// Why OK would keep only one of the chunks of a kind that a PNG file may hold once, in sentences for the user.
std::vector<std::string> pngChunksHeldTwice(std::string_view file);

/// Whether it is a PNG chunk that tells the colours, which other formats tell with the colour profile.
bool describesPngColours(const TextSection& section);

/// Whether it is a PNG chunk that tells what other formats tell in their own way: the colours, by the colour profile,
/// the density, by the resolution, and the IPTC data that ImageMagick keeps in a text, by their IPTC data.
bool toldOtherwiseByOtherFormats(const TextSection& section);

/// What of the chunks that go into a new picture from what was read of them cannot be read, in words for the user: any
/// whose checksum does not match, and a colour profile or Photoshop's resources that are damaged, or compressed in a
/// way that PNG does not know.
std::vector<std::string> unreadablePngChunks(std::string_view file);

/// Takes out of a new PNG file what the encoder wrote beside the picture: Qt's writer states a density in every one.
/// What the photograph stated goes back with its other chunks.
void dropEncodersPngChunks(std::string& file);

// The PNG halves of what file_format.h does for any format.

/// Whether a chunk claims more bytes than follow it. A decoder would ask for all of them before it found out.
bool pngRunsPastItsEnd(std::string_view file);

/// Whether its IDAT chunks are too short for the picture that its header states, even at Deflate's largest ratio. A
/// decoder asks for memory for the whole picture before it inflates a byte.
bool pngShorterThanItsPicture(std::string_view file);

/// Which of the chunks of the picture libpng stops on, as its checksum does not match, in words for the user; empty for
/// none.
std::string pngDamage(std::string_view file);

/// Where the pixels of a palette picture name entries past the end of its palette, which decoders fill in as they
/// choose, in words for the user; empty where they do not.
std::string pngUncoded(std::string_view file);

/// Whether a PNG file holds a picture of that size, of 8-bit RGB samples and not interlaced, as the editor writes one,
/// that its decoder reads whole: the chunks' checksums match, and the picture's data inflate to exactly its rows, each
/// behind a filter that PNG has, as the stream's own checksum confirms. The pixels are not unfiltered, and nothing is
/// held of them.
bool pngHoldsRgbPicture(std::string_view file, std::uint32_t width, std::uint32_t height);

/// The eXIf chunk, or else the first Exif block that a text holds as ImageMagick writes it; empty for none.
std::string pngExifBlock(std::string_view file);

/// Behind the header.
void insertPngExif(std::string& file, std::string_view block);

/// The chunks that go into a new picture as they are, each kind as the table in png_chunks.cpp decides.
std::vector<TextSection> pngTextSections(std::string_view file);

/// The chunks among the sections, behind the header, or in front of the end where they stood behind the picture's
/// data; the JPEG segments among them are left out.
void insertPngChunks(std::string& file, const std::vector<TextSection>& sections);

std::vector<std::string> pngXmpPackets(std::string_view file);
std::vector<TextSection> pngXmpSections(std::string_view file);
std::vector<MetadataPiece> pngMetadataPieces(std::string_view file);

/// The density of the pHYs chunk; none for a file without one.
std::optional<DensityPlace> physDensity(std::string_view file);

/// Puts the density in the place of the one that `place` found.
void writePhysDensity(std::string& file, const DensityPlace& place, const StatedDensity& density);
