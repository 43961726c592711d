#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/photo/file_format.h"

// The resource blocks that Photoshop writes into JPEG files, and ImageMagick into the texts of PNG files.

/// How the data of a JPEG segment with resource blocks begins.
constexpr std::string_view photoshop_signature{"Photoshop 3.0\0", 14};

/// The Photoshop resource blocks of a JPEG file, joined over all its segments: Photoshop splits a long block over
/// several, and some files hold several sets of blocks.
std::string findPhotoshopResources(std::string_view file);

/// The data of each resource of that type (IPTC is 0x0404) among the Photoshop resource blocks.
std::vector<std::string_view> photoshopResources(std::string_view blocks, std::uint16_t type);

/// Whether the blocks can be read to their end.
bool arePhotoshopResourcesWhole(std::string_view blocks);

/// The Photoshop resource blocks that still hold for a new picture: all but the thumbnails, which show the old one,
/// and the paths, which are not carried over.
std::string keptPhotoshopResources(std::string_view blocks);

/// The resource blocks but those of one type.
std::string photoshopResourcesWithout(std::string_view blocks, std::uint16_t type);

/// JPEG segments that hold the Photoshop resource blocks, split over several where they are long, as Photoshop does.
std::vector<TextSection> photoshopSegments(std::string_view blocks);
