/*
 * Works out how much of a grain field to store and which of its rows a band of picture rows needs.
 * An axis describes one direction, and the row range and the memory size follow from the two axes.
 * The band height is estimated from the same axes, so it must change together with them.
 */
#include "kernels/grain/grain_field.h"

#include <algorithm>

namespace velantor {
namespace {

constexpr int window = 3;
constexpr std::size_t texel_bytes = 4 * sizeof(std::int16_t);

GrainField::Axis make_axis(int texels, int pixels, float magnification) {
  const float shown = texels / magnification;
  const int reached = static_cast<int>(std::min<float>(texels, shown + window));
  // When the pixels read fewer texels than the field spans, just those are stored: 1000 pixels
  // over 16000 texels at magnification 1 keep 3000.
  const bool sparse = window * pixels < reached;
  return {texels, sparse ? window * pixels : reached, shown / std::max(pixels - 1, 1), sparse};
}

/// As `grain_index` in film_grain.cl.
std::int32_t stored_index(const GrainField::Axis& axis, std::int32_t pixel, std::int32_t offset) {
  // A sparse axis gives each pixel three texels of its own: pixel 10 has 30 to 32, with 31 as the
  // centre.
  const auto center =
      axis.sparse ? window * pixel + 1 : static_cast<std::int32_t>(static_cast<float>(pixel) * axis.step);
  return std::clamp(center + offset, 0, axis.stored - 1);
}

}  // namespace

GrainField::GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification)
    : GrainField(command_queue, size, picture, magnification, {0, picture.height}) {}

GrainField::GrainField(const void* command_queue, PlaneSize size, PlaneSize picture, float magnification,
                       Rows pixel_rows)
    : across_(make_axis(size.width, picture.width, magnification)),
      down_(make_axis(size.height, picture.height, magnification)),
      rows_(rows_read(down_, pixel_rows)),
      texels_(MemoryHolder::Make(command_queue, PlaneSize{across_.stored, rows_.count()}.area() * texel_bytes)) {}

std::int32_t GrainField::band_rows(PlaneSize size, PlaneSize picture, float magnification, std::size_t budget) {
  const Axis across = make_axis(size.width, picture.width, magnification);
  const Axis down = make_axis(size.height, picture.height, magnification);
  const double stored_per_pixel = static_cast<double>(down.stored) / picture.height;
  const double row_bytes = static_cast<double>(across.stored) * texel_bytes * stored_per_pixel;
  // The generator reads the picture at the margin of `rows_read` too, a few texels beyond the band.
  const double pixels_per_texel = (picture.height - 1.0) / std::max(size.height - 1, 1);
  const double reach = (window + 1) * pixels_per_texel + window;
  // The floor wins over the budget. With 4000 picture rows over 1000 field rows, the reach is
  // about 19, so a band has at least 46 rows.
  const double rows = std::max(static_cast<double>(budget) / row_bytes, 2 * reach + 8);
  return static_cast<std::int32_t>(std::min<double>(rows, picture.height));
}

// The end is exclusive. On a long sparse axis, pixel rows 10 to 20 need field rows 29 to 61.
GrainField::Rows GrainField::rows_read(const Axis& down, Rows pixel_rows) {
  // One more on each side, in case the device rounds a product otherwise.
  return {std::max(stored_index(down, pixel_rows.first, -1) - 1, 0),
          std::min(stored_index(down, pixel_rows.end - 1, 1) + 2, down.stored)};
}

}  // namespace velantor
