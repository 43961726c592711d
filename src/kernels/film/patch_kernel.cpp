/*
 * Paints marks one after another into the destination. For each slot it chooses an image, works
 * out a placement, and launches the painter over the box that the ink can reach. When marks are
 * frozen, the fresh random choices are handed to the cache, and what the cache returns is used in
 * their place. Values that depend on the present render are set after that, so they follow the
 * current settings and picture size.
 */
#include "kernels/film/patch_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <opencv2/core.hpp>

#include "gpu/warp.h"
#include "kernels/film/held_range.h"
#include "kernels/film/overscan_mask.h"

namespace velantor {
namespace {

/// The most that the sliders can ask for: the type's and the total amount, both at their ends.
constexpr float most_marks = 128 * 1.5f;
// The most marks that the jitter can take away from one render.
constexpr std::size_t most_jitter = 10;
/// The size of a mark with the scale slider at 0, and how much single marks differ on each axis.
constexpr float least_scale = 0.4f, scale_spread = 0.25f;
/// How far the warp moves a corner, against the size of the image.
constexpr float most_warp = 0.08f;
/// How far the sizes of marks stray from the size balance, as a deviation on its scale of 0 to 1.
constexpr float size_spread = 0.3f;

/// Where a place in the mark's image lands, in pixels from the mark's centre: the kernel's mapping, backwards.
math::float2 landing(math::float2 place, const patch_params_t& params, const Texture& image) {
  // The matrix is read row by row, so the transpose takes the nine numbers as columns. The inverse
  // leads from the mark's image back to the unwarped square, and the division by the third
  // component below completes the projection.
  const cv::Vec3f unwarped = cv::Matx33f(params.warp.data()).t().inv() * cv::Vec3f(place.x, 1 - place.y, 1);
  const float u = (unwarped[0] / unwarped[2] - 0.5f) * (params.flip_horizontal ? -1 : 1);
  const float v = (0.5f - unwarped[1] / unwarped[2]) * (params.flip_vertical ? -1 : 1);
  // The centre of the square gives 0. With no flip, its right edge at a viewport scale of 0.5, a
  // scale of 1 and an image 200 wide gives 0.5 * 0.5 * 200 = 50 pixels.
  const float x = u * params.viewport_scale * params.scale.x * image->get_width();
  const float y = v * params.viewport_scale * params.scale.y * image->get_height();
  const float cosine = std::cos(params.angle), sine = std::sin(params.angle);
  return {cosine * x - sine * y, sine * x + cosine * y};
}

}  // namespace

PatchKernel::PatchKernel(const void* command_queue, states::PatchState type, std::shared_ptr<PatchBundle> bundle,
                         Options options, Texture source, Texture destination, bool wait_until_completed,
                         std::string library_path)
    : PassKernel(command_queue, std::move(source), std::move(destination), wait_until_completed,
                 std::move(library_path)),
      type_(std::move(type)),
      bundle_(std::move(bundle)),
      options_(std::move(options)) {}

void PatchKernel::process() {
  // The painter reads and writes the destination, so the picture must be there before the first
  // mark.
  if (get_source() != get_destination()) PassKernel::process();
  const std::vector<std::size_t> sizes = bundle_ ? bundle_->get_sizes() : std::vector<std::size_t>();
  // Without a bundle or any sizes, the picture passes through unmarked.
  if (sizes.empty()) return;
  if (!options_.mask) options_.mask = no_gate_mask(get_command_queue());

  Function painter = make_step<Function>("kernel_patch");
  const std::size_t count = count_marks();
  for (std::size_t slot = 0; slot < count; ++slot) {
    const PatchTexture image = choose_image(sizes, slot);
    if (image.texture) draw(painter, image, place(slot));
  }
}

// The base factor and the jitter are left out for frozen marks, so their number follows the amount
// slider alone.
std::size_t PatchKernel::count_marks() {
  const float amount = type_.amount.value * (options_.freeze ? 1 : type_.base_factor);
  const auto count = static_cast<std::size_t>(std::lround(bounded(amount, 0, most_marks)));
  if (options_.freeze || !options_.amount_jitter) return count;
  // Takes away from 0 to 10 marks, but no more than there are: 40 become 30 to 40, and 6 may
  // become none.
  return count - random_() % (std::min(count, most_jitter) + 1);
}

PatchTexture PatchKernel::choose_image(const std::vector<std::size_t>& sizes, std::size_t slot) {
  const float largeness = remap_held(type_.size_balance) + std::normal_distribution(0.0f, size_spread)(random_);
  // With 4 sizes, a largeness of 0.6 gives 0.6 * 3 = 1.8, which rounds to rank 2. Strays beyond 0
  // or 1 gather at the first or last size.
  const auto rank = static_cast<std::size_t>(std::lround(bounded(largeness, 0, 1) * (sizes.size() - 1)));
  // One number stands for both the size and the place among the images of that size.
  std::size_t choice = rank + sizes.size() * (random_() % bundle_->get_count(sizes[rank]));
  // With 4 sizes, rank 2 and image 5 make 2 + 4 * 5 = 22, from which 22 % 4 and 22 / 4 give both
  // back. The cache may return another choice, so the size must be read from it again and not from
  // the rank.
  if (options_.freeze) choice = impl::patch_params_cache_instance().get_index(choice, type_, slot);

  const std::size_t index = choice / sizes.size();
  return impl::patch_cache_instance().get(get_command_queue(), bundle_->get_image(sizes[choice % sizes.size()], index),
                                          index);
}

patch_params_t PatchKernel::place(std::size_t slot) {
  patch_params_t params = random_placement();
  if (options_.freeze) params = impl::patch_params_cache_instance().get_params(params, type_, slot);

  // What follows belongs to this render alone, frozen or not.
  if (options_.film_runs_across) params.angle += std::numbers::pi_v<float> / 2;
  params.opacity = remap_held(type_.opacity);
  params.chromaticity = remap_held(type_.chromaticity);
  const std::size_t longer_side = std::max(get_destination()->get_width(), get_destination()->get_height());
  // Marks keep their share of the picture at any resolution: a longer side of 4000 against a
  // reference of 2000 doubles them. The lower bound of 1 avoids a division by zero.
  params.viewport_scale = static_cast<float>(longer_side) / std::max<std::uint64_t>(type_.reference_size, 1);
  if (const auto& frame = get_frame_geometry()) {
    // Maps a place in the whole frame to the part being rendered. With an origin of -0.5 and a
    // size of 2, 0.75 lands at 1, the far edge. Places outside 0 to 1 are fine, since drawing
    // clips them.
    params.position = {frame->frame_origin.x + params.position.x * frame->frame_size.x,
                       frame->frame_origin.y + params.position.y * frame->frame_size.y};
  }
  return params;
}

patch_params_t PatchKernel::random_placement() {
  const auto& varies = type_.variation_flags;
  const auto scale = [&](bool enabled) {
    // With the slider at 1, a mark is 1.4 times 0.75 to 1.25, so 1.05 to 1.75. Each enabled axis
    // draws its own number, which also changes the mark's proportions.
    return enabled ? (least_scale + remap_held(type_.scale)) * uniform(1 - scale_spread, 1 + scale_spread) : 1;
  };
  const auto corner = [&] { return math::float2{uniform(-most_warp, most_warp), uniform(-most_warp, most_warp)}; };
  const auto chance = [&](float probability) { return std::bernoulli_distribution(probability)(random_); };
  return {.position = {uniform(0, 1), uniform(0, 1)},
          .scale = {scale(varies.horizontal_scale), scale(varies.vertical_scale)},
          .angle = varies.rotation ? uniform(0, 2 * std::numbers::pi_v<float>) : 0,
          .warp = states::Warp{corner(), corner(), corner(), corner()}.get_matrix(varies.warp),
          .flip_vertical = chance(0.5f),
          .flip_horizontal = chance(0.5f),
          .inverse = chance(remap_held(type_.negative_balance))};
}

void PatchKernel::draw(Function& painter, const PatchTexture& image, const patch_params_t& params) {
  const math::float2 low = image.ink_low, high = image.ink_high;
  std::array<math::float2, 4> corners{{low, {high.x, low.y}, high, {low.x, high.y}}};
  // The warp keeps straight edges straight, so the four landed corners are enough to bound the
  // ink.
  for (math::float2& corner : corners) corner = landing(corner, params, image.texture);
  const auto span = [&](float math::float2::*axis, std::size_t size) {
    const auto [first, last] = std::ranges::minmax(corners, {}, axis);
    const float center = params.position.*axis * size;
    // Truncation and the added pixels leave a margin around the ink. A centre at 100 with corners
    // 20.5 to either side gives 78 to 122, the end excluded.
    return std::pair{static_cast<int>(bounded(center + first.*axis - 1, 0, size)),
                     static_cast<int>(bounded(center + last.*axis + 2, 0, size))};
  };

  const Texture& picture = get_destination();
  const auto [left, right] = span(&math::float2::x, picture->get_width());
  const auto [top, bottom] = span(&math::float2::y, picture->get_height());
  // A mark wholly outside has both ends held to the same border, so nothing is launched for it.
  if (left == right || top == bottom) return;
  const float cosine = std::cos(params.angle), sine = std::sin(params.angle);
  // Read by rows, the four numbers of the array undo the turn made in `landing`.
  painter.launch({static_cast<std::size_t>(right - left), static_cast<std::size_t>(bottom - top)}, picture, picture,
                 image.texture, options_.mask, params, std::array{cosine, sine, -sine, cosine},
                 std::array{left, top, right, bottom});
}

float PatchKernel::uniform(float low, float high) { return std::uniform_real_distribution(low, high)(random_); }

}  // namespace velantor
