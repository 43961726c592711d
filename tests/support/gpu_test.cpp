#include "support/gpu_test.h"

#include <stdexcept>

#include "gpu/command.h"
#include "gpu/gpu_device_cache.h"
#include "gpu/gpu_library_cache.h"
#include "gpu/pass_kernel.h"

namespace velantor::test {

const void* queue() {
  static const void* const queue = [] {
    const void* taken = gpu_device_cache::instance().get_default_command_queue();
    if (!taken) throw std::runtime_error("There is no OpenCL device");
    GPULibraryCache(taken).build_without_cache();
    return taken;
  }();
  // A driver that is still compiling a launch when the libraries' statics are destroyed aborts the process. What is
  // local to a thread is destroyed before those.
  thread_local const struct Drain {
    ~Drain() { wait_for(queue); }
  } drain;
  return queue;
}

Texture upload(const Image& image) {
  return TextureDesc{.width = std::size_t(image.width), .height = std::size_t(image.height)}.make(queue(),
                                                                                                  image.pixels.data());
}

Image download(const Texture& texture) {
  Image image(texture->get_width(), texture->get_height());
  Texture floats = texture;
  if (texture->get_pixel_format() != TextureDesc::PixelFormat::float32) {
    floats = blank(image.width, image.height);
    PassKernel(queue(), texture, floats).process();
  }
  if (const Error error = floats->get_contents(image.pixels.data(), image.pixels.size() * sizeof(Pixel))) {
    throw std::runtime_error(error.message());
  }
  return image;
}

// It is filled with a colour that no test expects, so that a texel which a kernel leaves out is noticed.
Texture blank(int width, int height) { return upload(Image(width, height, {-77, -77, -77, -77})); }

Image run(Kernel& kernel, const Image& input) {
  const Texture output = blank(input.width, input.height);
  kernel.process(upload(input), output);
  return download(output);
}

Image run_in_place(Kernel& kernel, const Image& input) {
  const Texture texture = upload(input);
  kernel.process(texture, texture);
  return download(texture);
}

}  // namespace velantor::test
