/*
 * Runs a chain of steps from a source to a destination, in the order they were added. `process`
 * first drops the steps that would change nothing, then feeds each result to the next step, either
 * inside the destination or through two work textures made on first need. A step holds a kernel or
 * a nested filter, which takes the same path again. A result that ends up elsewhere is copied into
 * the destination by a pass kernel.
 */
#include "gpu/filter.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <typeinfo>

#include "base/search.h"
#include "gpu/pass_kernel.h"

namespace velantor {

Filter::Filter(const void* command_queue, Texture source, Texture destination, bool wait_until_completed,
               std::string library_path)
    : command_queue_(command_queue),
      source_(std::move(source)),
      destination_(std::move(destination)),
      wait_until_completed_(wait_until_completed),
      library_path_(std::move(library_path)) {}

Filter& Filter::add(std::shared_ptr<Kernel> kernel, bool enabled, bool emplace) {
  steps_.push_back({std::move(kernel), nullptr, enabled, emplace});
  return *this;
}

Filter& Filter::add(std::shared_ptr<Filter> filter, bool enabled, bool emplace) {
  steps_.push_back({nullptr, std::move(filter), enabled, emplace});
  return *this;
}

int Filter::get_index(const std::shared_ptr<Kernel>& kernel) const {
  // Filter steps hold a null kernel, so without this check a null argument would match the first
  // of them.
  return kernel ? index_of(steps_, kernel, &Step::kernel) : -1;
}

bool Filter::set_enable(const std::shared_ptr<Kernel>& kernel, bool enabled) {
  return set_enable(get_index(kernel), enabled);
}

bool Filter::set_enable(int index, bool enabled) {
  if (index < 0 || index >= std::ssize(steps_)) return false;
  steps_[index].enabled = enabled;
  return true;
}

void Filter::process(const Texture& source, const Texture& destination, bool emplace) {
  set_source(source);
  set_destination(destination);
  process(emplace);
}

void Filter::process(bool emplace) {
  if (!source_) return;
  if (!destination_) throw std::runtime_error("Filter[" + get_name() + "] has no destination");

  std::vector<const Step*> steps;
  for (const Step& step : steps_) {
    if (!step.is_identity()) steps.push_back(&step);
  }

  const bool same_shape = source_->get_desc() == destination_->get_desc();
  std::array<Texture, 2> ping_pong;
  Texture current = source_;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Texture target = destination_;
    const bool last = i + 1 == steps.size();
    // Only the last step may write the destination directly, and only if the descriptors match and
    // it does not read that texture. Three steps then go source, ping, pong, destination; with
    // unequal descriptors they go source, ping, pong, ping, and the copy below follows.
    if (!emplace && !(last && same_shape && current != destination_)) {
      Texture& work = ping_pong[i % 2];
      if (!work) work = make_work_texture(i % 2 == 0 ? "ping" : "pong");
      target = work;
    }
    steps[i]->run(current, target);
    current = target;
  }
  // Also reached with no active step, where `current` is still the source.
  if (current != destination_) {
    PassKernel(command_queue_, current, destination_, wait_until_completed_, library_path_).process();
  }
}

bool Filter::is_identity() const { return std::ranges::all_of(steps_, &Step::is_identity); }

std::string Filter::get_name() const { return name_.empty() ? typeid(Filter).name() : name_; }

Texture Filter::make_work_texture(const char* role) const {
  TextureDesc desc = (source_->get_length() < destination_->get_length() ? source_ : destination_)->get_desc();
  // Keeps results between steps from being rounded to 8 bits.
  if (desc.pixel_format == TextureDesc::PixelFormat::unorm8) desc.pixel_format = TextureDesc::PixelFormat::float32;
  desc.label = "Filter[" + get_name() + "] " + role + " texture";
  desc.mem_flags = TextureDesc::read_write | TextureDesc::no_host_access;
  return desc.make(command_queue_);
}

bool Filter::Step::is_identity() const {
  // A step with neither kernel nor filter counts as identity, so `run` never meets a null filter.
  return !enabled || (kernel ? kernel->is_identity() : !filter || filter->is_identity());
}

// A step lets go of its textures after the run, so that the work textures are back in the pool for the next chain.
void Filter::Step::run(const Texture& source, const Texture& destination) const {
  if (kernel) {
    kernel->process(source, destination);
    kernel->release_textures();
  } else {
    filter->process(source, destination, emplace);
    filter->source_ = filter->destination_ = nullptr;
  }
}

}  // namespace velantor
