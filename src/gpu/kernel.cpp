/*
 * Binds a kernel's textures, lets `setup` add the remaining arguments and launches over the
 * destination, or over the source if there is no destination. With neither texture the size comes
 * from `get_encoder_size`, whose base version throws.
 */
#include "gpu/kernel.h"

#include <stdexcept>

namespace velantor {

Kernel::Kernel(const void* command_queue, std::string kernel_name, Texture source, Texture destination,
               bool wait_until_completed, std::string library_path)
    : Function(command_queue, std::move(kernel_name), wait_until_completed, std::move(library_path)),
      source_(std::move(source)),
      destination_(std::move(destination)) {}

void Kernel::process() {
  const Texture& extent = destination_ ? destination_ : source_;
  const CommandEncoder::Size size = extent ? get_texture_size(extent) : get_encoder_size();
  execute(works_on_runs() ? in_runs(size) : get_compute_size(size), [this](CommandEncoder& encoder) {
    if (source_) encoder.set(source_, 0);
    // The destination moves to index 0 without a source, so the arguments of `setup` start at 2, 1
    // or 0.
    if (destination_) encoder.set(destination_, source_ ? 1 : 0);
    setup(encoder);
  });
}

void Kernel::process(const Texture& source, const Texture& destination) {
  set_source(source);
  set_destination(destination);
  process();
}

CommandEncoder::Size Kernel::get_encoder_size() const {
  throw std::runtime_error("get_encoder_size must be defined for kernel: " + get_name());
}

}  // namespace velantor
