#pragma once

#include "gpu/function.h"

namespace velantor {

/// A float picture for `owner` to work in, of the size of `model` times `scale`, but at least one texel each way.
/// Throws when there is no model, as a launch without textures does.
Texture make_work_texture(const Function& owner, const Texture& model, float scale = 1);

/// The same in half floats, for a glow layer or mask that is read back only through a blur or a blend.
Texture make_half_work_texture(const Function& owner, const Texture& model);

/// The same, scaled down to `rows` rows when the model has more.
Texture make_reduced_texture(const Function& owner, const Texture& model, float rows);

}  // namespace velantor
