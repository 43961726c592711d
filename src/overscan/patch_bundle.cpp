/*
 * Sorts the marks of one damage type into groups by image area, reading sizes from the file
 * headers and leaving the pixels encoded. The constructor does all the work: it caps the groups,
 * fills the shorter ones up with repeats and shuffles each. After that the bundle is only read,
 * and an index wraps around within its group.
 */
#include "overscan/patch_bundle.h"

#include <QtEndian>
#include <algorithm>
#include <random>
#include <string_view>

#include "base/error.h"
#include "base/hash.h"

namespace velantor {
namespace {

/// Reads only the header: decoding every mark would hold up the start.
Expected<states::PatchImage> measure(EncodedImage file) {
  using namespace std::string_view_literals;
  // The signature, then the length and name of the first chunk, after which width and height
  // follow. The `sv` suffix matters: it keeps the zero bytes, at which a plain C string would end.
  constexpr auto opening = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
  constexpr std::size_t number_size = sizeof(quint32);
  if (file.size() < opening.size() + 2 * number_size ||
      std::string_view(reinterpret_cast<const char*>(file.data()), opening.size()) != opening) {
    return failure(ErrorCode::io, "Not a PNG file");
  }
  const std::uint8_t* numbers = file.data() + opening.size();
  return states::PatchImage{.data = file,
                            .width = qFromBigEndian<quint32>(numbers),
                            .height = qFromBigEndian<quint32>(numbers + number_size)};
}

}  // namespace

PatchBundle::PatchBundle(states::PatchState defaults, const EmbeddedImageTable& images, int tag, std::vector<int> kinds,
                         std::size_t group_limit)
    : state_(std::move(defaults)), kinds_(std::move(kinds)) {
  std::size_t longest = 0;
  for (const EncodedImage file : images) {
    auto image = measure(file);
    if (!image) {
      diagnostic_log("PatchControllerImpl error: %s", image.error().message().c_str());
      continue;
    }
    image->type_id = fnv1a(state_.id);
    image->tag = tag;
    // Shapes of equal area share a group: 64 x 16 and 32 x 32 both have the key 1024.
    auto& group = groups_[image->width * image->height];
    if (group.size() < group_limit) group.push_back(std::make_shared<states::PatchImage>(*image));
    longest = std::max(longest, group.size());
  }

  std::mt19937 random(std::random_device{}());
  for (auto& [size, group] : groups_) {
    // `i` runs on into the copies, so the group repeats in turn: A B C filled up to seven becomes
    // A B C A B C A. The copies are pointers to the same image. The shuffle must come after this,
    // or the repeats would follow a fixed pattern.
    for (std::size_t i = 0; group.size() < longest; ++i) group.push_back(group[i]);
    std::ranges::shuffle(group, random);
  }
}

std::vector<std::size_t> PatchBundle::get_sizes() const {
  std::vector<std::size_t> sizes;
  for (const auto& [size, group] : groups_) sizes.push_back(size);
  return sizes;
}

std::size_t PatchBundle::get_count(std::size_t size) const {
  const auto group = groups_.find(size);
  return group == groups_.end() ? 0 : group->second.size();
}

std::shared_ptr<states::PatchImage> PatchBundle::get_image(std::size_t size, std::size_t index) const {
  const std::size_t count = get_count(size);
  // The count is tested first because a modulo by zero is undefined.
  return count == 0 ? nullptr : groups_.at(size)[index % count];
}

}  // namespace velantor
