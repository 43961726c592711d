/*
 * Creates textures for intermediate results on the owner's command queue, sized after a model and
 * closed to host access.
 */
#include "kernels/ops/work_texture.h"

#include <cmath>
#include <stdexcept>

#include "kernels/ops/plane_size.h"

namespace velantor {

Texture make_work_texture(const Function& owner, const Texture& model, float scale) {
  if (!model) throw std::runtime_error("get_encoder_size must be defined for kernel: " + owner.get_name());
  const PlaneSize size = PlaneSize::of(model).scaled({scale, scale});
  TextureDesc desc;
  desc.width = static_cast<std::size_t>(size.width);
  desc.height = static_cast<std::size_t>(size.height);
  desc.mem_flags = TextureDesc::no_host_access;
  return desc.make(owner.get_command_queue());
}

// Starts from the model's own description, so whatever is not replaced here carries over, unlike
// in make_work_texture().
Texture make_half_work_texture(const Function& owner, const Texture& model) {
  if (!model) throw std::runtime_error("get_encoder_size must be defined for kernel: " + owner.get_name());
  TextureDesc desc = model->get_desc();
  desc.pixel_format = TextureDesc::PixelFormat::float16;
  desc.mem_flags = TextureDesc::no_host_access;
  desc.label.clear();
  return desc.make(owner.get_command_queue());
}

Texture make_reduced_texture(const Function& owner, const Texture& model, float rows) {
  // For 500 rows, a model of 3000 by 2000 gets a scale of 0.25 and becomes 750 by 500. An empty
  // model has a height of 0: the division gives infinity, fmin brings it down to 1, and
  // make_work_texture() throws.
  return make_work_texture(owner, model, std::fmin(rows / static_cast<float>(get_texture_size(model).height), 1.0f));
}

}  // namespace velantor
