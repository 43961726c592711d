#include "kernels/grain/film_grain_kernel.h"

namespace velantor {
namespace {

/// Bounds the memory of the field on a device that takes larger images.
constexpr std::size_t max_field_side = 16384;

}  // namespace

math::float2 FilmGrainKernel::frame_size() const {
  return get_frame_geometry() ? get_frame_geometry()->frame_size : math::float2{1, 1};
}

float FilmGrainKernel::softening() const {
  const float amount = range_position(grain().amount);
  const float by_type = grain().resolution_type == states::Grain::positive ? 1.2f : 1.6f;
  return by_type * (0.7f * amount + 0.3f * amount * amount + 0.05f);
}

PlaneSize FilmGrainKernel::field_size() const {
  const auto side = [factor = canvas_factor()](std::size_t pixels, std::size_t limit) {
    return static_cast<std::int32_t>(bounded(pixels * factor, 1, std::min(limit, max_field_side)));
  };
  const CommandEncoder::Size limit = get_max_texture_size(TextureDesc::Type::i2d);
  return {side(get_destination()->get_width(), limit.width), side(get_destination()->get_height(), limit.height)};
}

void FilmGrainKernel::add_grain(float timer) {
  const Texture& picture = get_destination();
  const PlaneSize size = PlaneSize::of(picture);
  const GrainField field(get_command_queue(), field_size(), size,
                         bounded(ValueRange::remap(grain().scale), 0.01f, 100));
  make_step<FilmGrainGenerator>(generator_options()).process(get_source(), field, timer);
  launch_in_runs(size.work_items(), picture, picture, field.texels(), field.across(), field.down(), strength(),
                 mask_ != nullptr, mask_ ? mask_ : picture);
}

}  // namespace velantor
