#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velantor {

/// The bytes of one image file. Those of an embedded image last as long as the process.
using EncodedImage = std::span<const std::uint8_t>;

using EmbeddedImageTable = std::vector<EncodedImage>;

/// The PNG files that the build drew into one folder, such as "damage/dust", in the order of their names.
/// Nothing is copied or decoded, and the table lasts as long as the process.
const EmbeddedImageTable& embedded_image_table(const std::string& folder);

}  // namespace velantor
