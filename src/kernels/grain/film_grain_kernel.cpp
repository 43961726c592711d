#include "kernels/grain/film_grain_kernel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kernels/ops/bands.h"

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
  const PlaneSize field = field_size();
  const float magnification = bounded(ValueRange::remap(grain().scale), 0.01f, 100);
  auto generator = make_step<FilmGrainGenerator>(generator_options());
  const std::int32_t band = GrainField::band_rows(field, size, magnification, field_budget_);

  // The generator reads the picture around the rows that the field's rows stand for, which lie above the band when the
  // field is magnified and below it otherwise. On a picture that is also the destination, the bands go away from
  // those rows, and each band's field is worked out before the band before it gets its grain.
  std::vector<GrainField::Rows> bands;
  for (std::int32_t first = 0; first < size.height; first += band)
    bands.push_back({first, std::min(first + band, size.height)});
  if (magnification > 1) std::ranges::reverse(bands);
  const auto field_of = [&](GrainField::Rows rows) {
    auto made = std::make_unique<GrainField>(get_command_queue(), field, size, magnification, rows);
    generator.process(get_source(), *made, timer);
    return made;
  };

  in_bands(bands, field_of, [&](GrainField::Rows rows, const std::unique_ptr<GrainField>& current) {
    launch_in_runs(PlaneSize{size.width, rows.count()}.work_items(), picture, picture, current->texels(),
                   current->across(), current->down(), rows.first, rows.count(), current->rows().first, strength(),
                   mask_ != nullptr, mask_ ? mask_ : picture);
  });
}

}  // namespace velantor
