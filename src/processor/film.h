#pragma once

#include <memory>
#include <string>

#include "processor/base.h"
#include "processor/post.h"

namespace velantor::processor {

/// The whole look of one edit: the base chain, then the post chain. Source and destination are different textures,
/// since the post chain reads the source again.
class Film final : public Filter {
 public:
  Film(const void* command_queue, const State& state, const Texture& source = {}, const Texture& destination = {},
       std::shared_ptr<FrameGeometry> frame_geometry = {}, bool wait_until_completed = false,
       const std::string& library_path = {});

  void update(const State& state);
  void set_source(const Texture& source) override;

 private:
  std::shared_ptr<Base> base_;
  std::shared_ptr<Post> post_;
};

}  // namespace velantor::processor
