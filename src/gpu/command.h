#pragma once

#include <cstddef>

#include "gpu/command_encoder.h"
#include "gpu/texture.h"

namespace velantor {

/// The wait flag of the work items that other work items make for themselves.
inline constexpr bool default_wait_until_completed = false;

/// Stands for the context of a queue. All queues with the same one share their textures and buffers, so it is the key
/// of every cache of GPU objects.
const void* get_context(const void* command_queue);

/// Returns when all that was queued has run. An object goes into a cache that other queues read only after this.
void wait_for(const void* command_queue);

/// A piece of GPU work on one command queue. One thread at a time uses it.
class Command {
 public:
  explicit Command(const void* command_queue, bool wait_until_completed = default_wait_until_completed);
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  const void* get_command_queue() const { return command_queue_; }
  /// Whether a launch returns only when it has run.
  bool get_wait_completed() const { return wait_until_completed_; }
  void set_wait_completed(bool wait) { wait_until_completed_ = wait; }

  CommandEncoder::Size get_max_texture_size(TextureDesc::Type type) const;
  /// A float texture of the type that `TextureDesc::type_for` gives. A picture, which is 2D even with one row, is made
  /// from a `TextureDesc`.
  Texture make_texture(std::size_t width, std::size_t height, std::size_t depth = 1) const;

 private:
  const void* command_queue_;
  bool wait_until_completed_;
};

}  // namespace velantor
