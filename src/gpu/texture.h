#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace velantor {

namespace opencl {
class Allocation;
}

class TextureHolder;
using Texture = std::shared_ptr<TextureHolder>;

/// Places the images and buffers that are made from now on in memory that the host can reach. Any thread may call.
void set_prefer_shared_memory(bool prefer);
bool prefer_shared_memory();

/// Frees the idle work memory that nothing has taken since the last call, so that after an edit the pool keeps the
/// shapes of that edit and no others. Any thread may call.
void release_unused_work_memory();
/// Frees all idle work memory.
void release_idle_work_memory();

/// The size and format of an RGBA image on the device.
struct TextureDesc {
  /// `unorm8` holds levels of 0 to 255, which read as floats of 0 to 1.
  enum class PixelFormat : std::int32_t { float16, float32, uint8, uint16, uint32, unorm8 };
  enum class Type : std::int32_t { i1d, i2d, i3d };
  enum MemFlags : std::uint32_t { read_write = 1, write_only = 2, read_only = 4, no_host_access = 8 };

  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t depth = 1;
  std::size_t channels = 4;
  PixelFormat pixel_format = PixelFormat::float32;
  Type type = Type::i2d;
  std::uint32_t mem_flags = read_write;
  std::string label;

  /// Leaves the labels out.
  bool operator==(const TextureDesc& other) const;
  /// In bytes.
  std::size_t length() const;
  Texture make(const void* command_queue, const void* data = nullptr) const;

  /// 3D when it is deeper than one texel, else 1D when it has one row, else 2D.
  static Type type_for(std::size_t height, std::size_t depth);
};

namespace texture {

class memory_exception : public std::exception {
 public:
  explicit memory_exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace texture

enum class FlipMode : std::uint32_t { none = 0, horizontal = 1, vertical = 2, both = 3 };
enum class Rotate90Mode : std::int32_t { none = 0, counter_clockwise = 1, clockwise = 2 };

/// An image on the device. Every queue of the device may read it once the work that fills it has finished.
class TextureHolder {
 public:
  using Format = std::optional<TextureDesc::PixelFormat>;  ///< Empty stands for the source's.

  /// `data` is host memory, or with `from_object` a device image or buffer. Without data the texture comes from a pool
  /// and holds anything at all, so a work texture is cheap to make and drop. Throws `texture::memory_exception`.
  static Texture Make(const void* command_queue, const TextureDesc& desc, const void* data = nullptr,
                      bool from_object = false);
  /// The margins are fractions of the size. Empty when they leave nothing.
  static Texture Crop(const Texture& source, float left, float right, float top, float bottom, Format format = {});
  static Texture Flip(const Texture& source, FlipMode mode, Format format = {});
  static Texture Rotate90(const Texture& source, Rotate90Mode mode, Format format = {});

  ~TextureHolder();

  /// Waits for the work on the texture's queue, then reads the texels in their own format.
  Error get_contents(void* buffer, std::size_t length) const;
  Error get_contents(std::vector<float>& buffer) const;
  /// Queues a copy into a device buffer.
  Error copy_to_buffer(void* device_buffer) const;

  const void* get_command_queue() const { return command_queue_; }
  void* get_memory() const;
  opencl::Allocation& get_allocation() const { return *allocation_; }

  TextureDesc get_desc() const { return desc_; }
  std::size_t get_width() const { return desc_.width; }
  std::size_t get_height() const { return desc_.height; }
  std::size_t get_depth() const { return desc_.depth; }
  std::size_t get_channels() const { return desc_.channels; }
  std::size_t get_length() const { return desc_.length(); }
  TextureDesc::PixelFormat get_pixel_format() const { return desc_.pixel_format; }
  TextureDesc::Type get_type() const { return desc_.type; }

 private:
  TextureHolder(const void* command_queue, const TextureDesc& desc, const void* host_data);
  void copy_from(const void* device_object);

  const void* command_queue_;
  TextureDesc desc_;
  std::unique_ptr<opencl::Allocation> allocation_;
};

}  // namespace velantor
