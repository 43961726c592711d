#pragma once

#include <memory>
#include <string>

#include "base/vector.h"
#include "gpu/function.h"
#include "gpu/modes.h"
#include "gpu/texture.h"

namespace velantor {

/// Where the picture frame lies in the image.
struct FrameGeometry {
  math::float2 frame_origin;  ///< As fractions of the image's size.
  math::float2 frame_size;    ///< As fractions of the image's size.
  math::float2 frame_extent;  ///< Divided by `reference_extent`, it scales radii.
  math::float2 reference_extent;
};

/// A function that reads a source texture and writes a destination texture.
class Kernel : public Function {
 public:
  Kernel(const void* command_queue, std::string kernel_name, Texture source = {}, Texture destination = {},
         bool wait_until_completed = default_wait_until_completed, std::string library_path = {});

  /// Binds the source and the destination, as far as they are set, calls `setup` and launches over the destination.
  virtual void process();
  /// Sets both textures and calls `process()`. A class that overrides that one says `using Kernel::process`.
  void process(const Texture& source, const Texture& destination);
  /// Sets the arguments that follow the textures.
  virtual void setup(CommandEncoder&) {}
  /// Whether the present settings leave every pixel as it is, so that a filter chain can save the pass.
  virtual bool is_identity() const { return false; }
  /// The launch size of a kernel that has neither texture.
  virtual CommandEncoder::Size get_encoder_size() const;

  const Texture& get_source() const { return source_; }
  const Texture& get_destination() const { return destination_; }
  virtual void set_source(const Texture& source) { source_ = source; }
  virtual void set_destination(const Texture& destination) { destination_ = destination; }
  void release_textures() { source_ = destination_ = nullptr; }

  const std::shared_ptr<FrameGeometry>& get_frame_geometry() const { return frame_geometry_; }
  void set_frame_geometry(std::shared_ptr<FrameGeometry> geometry) { frame_geometry_ = std::move(geometry); }

 private:
  /// Whether a work item of the entry point takes a run of pixels rather than one.
  virtual bool works_on_runs() const { return false; }

  Texture source_;
  Texture destination_;
  std::shared_ptr<FrameGeometry> frame_geometry_;
};

}  // namespace velantor
