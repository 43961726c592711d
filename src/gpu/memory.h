#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/error.h"
#include "gpu/texture.h"

namespace velantor {

class MemoryHolder;
using Memory = std::shared_ptr<MemoryHolder>;

struct MemoryDesc {
  std::size_t length = 0;
  std::int32_t kind = 0;  ///< 0 allocates a buffer; with any other value the data is a device buffer to wrap.
  std::uint32_t mem_flags = TextureDesc::read_write;

  Memory make(const void* command_queue, const void* data = nullptr) const;
};

/// A buffer on the device. Like a texture, one that is made without data comes from a pool and holds anything at all.
class MemoryHolder {
 public:
  static Memory Make(const void* command_queue, const void* data, std::size_t length,
                     std::uint32_t mem_flags = TextureDesc::read_write);
  static Memory Make(const void* command_queue, std::size_t length);
  /// Wraps a buffer that somebody else made.
  static Memory Make(const void* command_queue, const void* device_buffer);
  /// A buffer that lies in `length` bytes of host memory, which outlive it. A device that shares the host's memory
  /// works in them, if they start at a multiple of `host_alignment` bytes; another copies them.
  static Memory Wrap(const void* command_queue, void* host_memory, std::size_t length);
  static constexpr std::size_t host_alignment = 4096;
  template <class T>
  static Memory Make(const void* command_queue, const std::vector<T>& values) {
    return Make(command_queue, values.data(), values.size() * sizeof(T));
  }

  ~MemoryHolder();

  /// Waits for the work on the buffer's queue, then reads.
  Error get_contents(void* buffer, std::size_t length) const;
  Error get_contents(std::vector<std::uint8_t>& buffer) const;
  /// Waits for the work on the buffer's queue, then brings what the device wrote into the memory of `Wrap`.
  Error finish_on_host() const;

  std::size_t get_length() const { return length_; }
  void* get_memory() const;
  opencl::Allocation& get_allocation() const { return *allocation_; }

 private:
  MemoryHolder(const void* command_queue, std::size_t length, std::unique_ptr<opencl::Allocation> allocation);

  const void* command_queue_;
  std::size_t length_;
  std::unique_ptr<opencl::Allocation> allocation_;
};

}  // namespace velantor
