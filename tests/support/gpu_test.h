#pragma once

#include <gtest/gtest.h>

#include "gpu/kernel.h"
#include "support/image.h"

namespace velantor::test {

/// A queue of the machine's default device, for as long as the process runs.
const void* queue();

Texture upload(const Image& image);
/// Reads a 2D texture of either float format.
Image download(const Texture& texture);
/// A 2D float texture with anything in it.
Texture blank(int width, int height);

/// What the kernel makes of `input`, in a texture of its own of the same size.
Image run(Kernel& kernel, const Image& input);
/// The same with one texture as source and destination, as in the editor's chains.
Image run_in_place(Kernel& kernel, const Image& input);

}  // namespace velantor::test
