/*
 * Joins the base and post chains into one filter and passes each edit to both. The source goes to
 * the base chain as its input and to the post chain as the unprocessed picture to blend with.
 */
#include "processor/film.h"

#include <utility>

namespace velantor::processor {

Film::Film(const void* command_queue, const State& state, const Texture& source, const Texture& destination,
           std::shared_ptr<FrameGeometry> frame_geometry, bool wait_until_completed, const std::string& library_path)
    : Filter(command_queue, source, destination, wait_until_completed, library_path),
      base_(std::make_shared<Base>(command_queue, state, source, destination, wait_until_completed, library_path)),
      post_(std::make_shared<Post>(command_queue, state, source, source, destination, wait_until_completed,
                                   library_path)) {
  set_name("Film Filter");
  add(base_, true, true).add(post_, true, true);
  // Must come before `update`, which hands the geometry to the effects.
  base_->set_frame_geometry(std::move(frame_geometry));
  update(state);
}

void Film::update(const State& state) {
  base_->update(state);
  post_->update(state);
}

void Film::set_source(const Texture& source) {
  Filter::set_source(source);
  // Without this the post chain would go on blending with the previous source.
  post_->set_blend_source(source);
}

}  // namespace velantor::processor
