#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Work on the bytes of an image file that needs no decoding, whatever its format. The formats' own parts are in
// jpeg_segments.h, png_chunks.h, photoshop_resources.h and tiff_entries.h.

bool isTiffFile(std::string_view file);

/// The format of a file that Qt reads, in capitals, such as "JPEG"; "new" for one that it does not know.
std::string formatName(std::string_view file);

/// Whether it is a JPEG, BMP, XPM or TGA file that ends before its picture does, whose decoders make up the rest and
/// succeed, or a PNG file with a chunk that runs past its end or too little data for its picture. Where a file is too
/// short for its picture, decoders would also ask for memory for all of it before they found out. The editor reads
/// XBM files itself, and finds out as it reads them.
bool isCutOff(std::string_view file);

/// The Exif data of a JPEG, PNG or WebP file, from its byte order mark on; empty for none. Also where a PNG file holds
/// it as a text, as some programs write it, and where a JPEG file splits it over several segments.
std::string findExifBlock(std::string_view file);

/// Whether a JPEG or PNG file gives its resolution in its JFIF or pHYs header, in dots an inch or a metre.
bool statesResolution(std::string_view file);

/// The density of a JFIF header, a pHYs chunk or a BMP header as it is stored.
struct StatedDensity {
  enum class Header { jfif, phys, bmp } header;
  /// 1 for dots an inch, 2 a centimetre in JFIF, 1 a metre in pHYs and BMP; 0 for none, with which the densities give
  /// only the shape of the pixels. A BMP header states 0 pixels a metre for none.
  std::uint8_t unit = 0;
  std::uint32_t x = 0, y = 0;  ///< Along the rows and columns.

  bool operator==(const StatedDensity&) const = default;
};

/// What the JFIF header of a JPEG file, the pHYs chunk of a PNG file or the header of a BMP file states; none for a
/// file without.
std::optional<StatedDensity> statedDensity(std::string_view file);

/// Puts the density into the JFIF header or pHYs chunk of a JPEG or PNG file as it was stored, where it came from a
/// header of the same kind or has no unit, and into the header of a BMP file where it came from one. Leaves a file
/// without one as it is.
void setStatedDensity(std::string& file, const StatedDensity& density);

/// For a JPEG, PNG or WebP file that has no Exif data yet. A JPEG file gets a long block in several segments; a WebP
/// file's chunk holds `webpLead` in front of the block, as the photograph's did.
void insertExifBlock(std::string& file, std::string_view block, std::string_view webpLead = {});

/// A JPEG segment, a PNG chunk or a WebP chunk with metadata that Exiv2 would not write again.
struct TextSection {
  std::string type;
  std::string data;
  /// Of a PNG or WebP chunk: whether it stood behind the picture's data, where it goes back.
  bool behindPicture = false;
  bool webpChunk = false;  ///< A chunk of a WebP file, which only a WebP file can hold.

  bool operator==(const TextSection&) const = default;
};

/// The application segments of a JPEG file that are carried over as they are (the XMP beyond its first segment, and
/// those of makers and other programs), or the chunks of a PNG file that are: its texts, the chunks that tell its
/// colours and density, and those of other programs; or those of other programs in a WebP file.
std::vector<TextSection> findTextSections(std::string_view file);

/// Leaves out those of another format.
void insertTextSections(std::string& file, const std::vector<TextSection>& sections);

/// The XMP packets of a JPEG or PNG file in the order of the file, without the extended XMP of a JPEG file. Readers
/// that meet several take the last value of each property.
std::vector<std::string> findXmpPackets(std::string_view file);

/// The segments or chunks that hold those packets, as they are.
std::vector<TextSection> findXmpSections(std::string_view file);

/// One block of the metadata of a JPEG or PNG file, alone in a small file of the same format.
struct MetadataPiece {
  std::string what;                   ///< In words for the user, such as "Exif data".
  std::string file;                   ///< The block in a file of its own.
  std::optional<TextSection> asText;  ///< How it can be carried over as it is, where it can.
};

/// For a reader that fails on the whole file, so that a damaged block costs only itself. Leaves out what
/// findTextSections and findPhotoshopResources keep.
std::vector<MetadataPiece> metadataPieces(std::string_view file);
