#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/file_format.h"
#include "app/photo/file_sections.h"

// The segments of a JPEG file, and the trailers of other programs after its picture.

constexpr std::string_view jpeg_start = "\xff\xd8";
constexpr std::string_view jpeg_end = "\xff\xd9";
constexpr std::string_view jpeg_app13 = "\xff\xed";
constexpr std::string_view jpeg_comment = "\xff\xfe";

/// Whether a JPEG file holds fewer bits than its frame has blocks of its first component, and so is damaged. Its
/// decoder would make up what is missing, and a few bytes that claim a large frame would cost gigabytes.
bool jpegShorterThanItsFrame(std::string_view file);

/// How many scans the picture of a JPEG file is stored in, counted without decoding any. Each scan of a progressive
/// picture is decoded over all of its blocks.
std::size_t jpegScanCount(std::string_view file);

/// Whether a JPEG file splits its Exif data over several segments. Exiv2 reads only the first.
bool holdsSplitExif(std::string_view file);

/// Whether the colour profile of a JPEG file is in parts that cannot be put together by their numbers: a number
/// twice, or missing, or parts that state different counts. Other readers then take none, and Exiv2 joins what it
/// finds with parts missing.
bool holdsProfileInBrokenParts(std::string_view file);

/// The colour profile of a JPEG file, its parts put together by their numbers as libjpeg does; empty for a file
/// without one, none where its parts are broken.
std::optional<std::string> jpegProfile(std::string_view file);

/// The file with the parts of its colour profile in the order of their numbers, in the places where the parts stood,
/// for Exiv2, which joins them in the order in which it finds them; empty where they stand so already, or are broken.
std::string withProfileInOrder(std::string_view file);

/// Whether a JPEG file holds comments or application segments after its first scan, where readers do not look for
/// them and a new picture has no place for them.
bool holdsMetadataAfterTheFirstScan(std::string_view file);

/// The metadata trailers of other programs after the picture of a JPEG file (AFCP, FotoStation, Photo Mechanic), as
/// they stand in their order, with the positions that AFCP states counted from the first; empty for none. A video or
/// a further picture after the JPEG is not among them. None where one is damaged.
std::optional<std::string> findJpegTrailers(std::string_view file);

/// After the picture.
void appendJpegTrailers(std::string& file, std::string_view trailers);

// The JPEG halves of what file_format.h does for any format.

/// The segments up to the first scan, walked by their lengths.
std::vector<Section> jpegSegments(std::string_view file);

/// All segments of the picture in their order, walked by their lengths: those up to the first scan, then the scans'
/// and the tables between them. A scan's coded data runs from the end of its segment to the marker of the next one,
/// or to the end marker, which `end` gives the place of (0 where the file ends before it).
struct JpegPicture {
  std::vector<Section> segments;
  std::size_t end = 0;
};
JpegPicture jpegPicture(std::string_view file);

/// Empty when the data is too long for one.
std::string jpegSegment(std::string_view type, std::string_view data);

/// Whether the file ends before the end marker of its picture.
bool jpegEndsBeforeItsPicture(std::string_view file);

/// The Exif block joined over the segments that it is split over; empty for none.
std::string jpegExifBlock(std::string_view file);

/// Split over as many segments as it needs, as other programs write a long block, so that no further part begins as a
/// block does, which readers would take for one of its own.
void insertJpegExif(std::string& file, std::string_view block);

std::vector<TextSection> jpegTextSections(std::string_view file);

/// The segments and comments among the sections, each where it belongs; the PNG chunks among them are left out.
void insertJpegSections(std::string& file, const std::vector<TextSection>& sections);

std::vector<std::string> jpegXmpPackets(std::string_view file);
std::vector<TextSection> jpegXmpSections(std::string_view file);
std::vector<MetadataPiece> jpegMetadataPieces(std::string_view file);

/// The JFIF header of a JPEG file as it goes into a new picture: as it was, but without a thumbnail.
struct JfifHeader {
  std::string segment;      ///< Empty for a file that has none.
  bool behindExif = false;  ///< Whether it stands behind the Exif data, not in front of it.

  bool operator==(const JfifHeader&) const = default;
};

/// The first; none for a file that is not a JPEG file.
std::optional<JfifHeader> findJfifHeader(std::string_view file);

/// In place of the one that a new picture opens with, where it has one. Goes behind the Exif data that `file` holds
/// where it stood behind the old file's.
void putJfifHeader(std::string& file, const JfifHeader& header);

/// The density of the JFIF header; none for a file without one.
std::optional<DensityPlace> jfifDensity(std::string_view file);

/// Puts the density in the place of the one that `place` found, made smaller where it does not fit 16 bits.
void writeJfifDensity(std::string& file, const DensityPlace& place, const StatedDensity& density);
