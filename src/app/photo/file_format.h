#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Work on the bytes of an image file that needs no decoding.

bool isTiffFile(std::string_view file);

/// Whether it is a JPEG or BMP file that ends before its picture does, whose decoders make up the rest and succeed,
/// or a PNG file with a chunk that runs past its end.
bool isCutOff(std::string_view file);

/// Whether a JPEG file holds fewer bits than its frame has blocks of its first component, and so is damaged. Its
/// decoder would make up what is missing, and a few bytes that claim a large frame would cost gigabytes.
bool jpegShorterThanItsFrame(std::string_view file);

/// The Exif data of a JPEG or PNG file, from its byte order mark on; empty for none. Also where a PNG file holds it
/// as a text, as some programs write it, and where a JPEG file splits it over several segments.
std::string findExifBlock(std::string_view file);

/// Whether a JPEG file splits its Exif data over several segments. Exiv2 reads only the first.
bool holdsSplitExif(std::string_view file);

/// Whether a JPEG file holds comments or application segments after its first scan, where readers do not look for
/// them and a new picture has no place for them.
bool holdsMetadataAfterTheFirstScan(std::string_view file);

/// The metadata trailers of other programs after the picture of a JPEG file (AFCP, FotoStation, Photo Mechanic), as
/// they stand in their order, with the positions that AFCP states counted from the first; empty for none. A video or
/// a further picture after the JPEG is not among them. None where one is damaged.
std::optional<std::string> findJpegTrailers(std::string_view file);

/// After the picture.
void appendJpegTrailers(std::string& file, std::string_view trailers);

/// Whether a JPEG or PNG file gives its resolution in its JFIF or pHYs header, in dots an inch or a metre.
bool statesResolution(std::string_view file);

/// The density of a JFIF header or a pHYs chunk as it is stored.
struct StatedDensity {
  enum class Header { jfif, phys } header;
  /// 1 for dots an inch, 2 a centimetre in JFIF, 1 a metre in pHYs; 0 for none, with which the densities give only the
  /// shape of the pixels.
  std::uint8_t unit = 0;
  std::uint32_t x = 0, y = 0;  ///< Along the rows and columns.
};

/// What the JFIF header of a JPEG file or the pHYs chunk of a PNG file states; none for a file without.
std::optional<StatedDensity> statedDensity(std::string_view file);

/// Puts the density into the JFIF header or pHYs chunk of a JPEG or PNG file as it was stored, where it came from a
/// header of the same kind or has no unit. Leaves a file without one as it is.
void setStatedDensity(std::string& file, const StatedDensity& density);

/// For a JPEG or PNG file that has no Exif data yet. A JPEG file gets a long block in several segments.
void insertExifBlock(std::string& file, std::string_view block);

/// Whether a PNG file makes one colour, or some of its palette, transparent.
bool holdsPngColourKey(std::string_view file);

/// For a PNG file that has no colour profile yet, under the profile's own name, or else under "ICC Profile".
void insertPngProfile(std::string& file, std::string_view profile, std::string_view name);

/// The name of the colour profile of a PNG file; empty for none.
std::string pngProfileName(std::string_view file);

/// A JPEG segment or a PNG chunk with metadata that Exiv2 would not write again.
struct TextSection {
  std::string type;
  std::string data;

  bool operator==(const TextSection&) const = default;
};

/// The application segments of a JPEG file that are carried over as they are (the XMP beyond its first segment, and
/// those of makers and other programs), or the title, author, copyright and other texts of a PNG file, and the chunks
/// that tell its colours.
std::vector<TextSection> findTextSections(std::string_view file);

/// Whether it is a PNG chunk that tells the colours, which other formats tell with the colour profile.
bool describesPngColours(const TextSection& section);

/// Leaves out those of another format.
void insertTextSections(std::string& file, const std::vector<TextSection>& sections);

/// The XMP packets of a JPEG or PNG file in the order of the file, without the extended XMP of a JPEG file. Readers
/// that meet several take the last value of each property.
std::vector<std::string> findXmpPackets(std::string_view file);

/// The segments or chunks that hold those packets, as they are.
std::vector<TextSection> findXmpSections(std::string_view file);

/// The Photoshop resource blocks of a JPEG file, joined over all its segments: Photoshop splits a long block over
/// several, and some files hold several sets of blocks.
std::string findPhotoshopResources(std::string_view file);

/// The data of each resource of that type (IPTC is 0x0404) among the Photoshop resource blocks.
std::vector<std::string_view> photoshopResources(std::string_view blocks, std::uint16_t type);

/// The Photoshop resource blocks that still hold for a new picture: all but the thumbnails, which show the old one,
/// and the paths, which are not carried over.
std::string keptPhotoshopResources(std::string_view blocks);

/// JPEG segments that hold the Photoshop resource blocks, split over several where they are long, as Photoshop does.
std::vector<TextSection> photoshopSegments(std::string_view blocks);

/// One block of the metadata of a JPEG or PNG file, alone in a small file of the same format.
struct MetadataPiece {
  std::string what;                   ///< In words for the user, such as "Exif data".
  std::string file;                   ///< The block in a file of its own.
  std::optional<TextSection> asText;  ///< How it can be carried over as it is, where it can.
};

/// For a reader that fails on the whole file, so that a damaged block costs only itself. Leaves out what
/// findTextSections and findPhotoshopResources keep.
std::vector<MetadataPiece> metadataPieces(std::string_view file);

/// An entry of a TIFF directory, its value in the byte order of the file.
struct TiffEntry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::string value;
};

/// The size in bytes of a value of a TIFF field type, from BYTE (1) to IFD (13); 0 for a type that is not one.
std::size_t tiffTypeSize(std::uint32_t type);

/// Puts the entries into the first directory of a TIFF file, in place of those with the same tags. The new directory
/// and the longer values go to the end of the file. False if the file is not a classic TIFF file.
bool setTiffEntries(std::string& file, const std::vector<TiffEntry>& entries);
