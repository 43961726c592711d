/*
 * Turns an encoded gate or strip image into a layer on the device, at the size and blur that a
 * render asks for. A request looks for the finished layer first, then for the decoded image, and
 * decodes when neither is kept. Which image to show is a separate choice with its own lock.
 */
#include "kernels/film/gates_cache.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <random>
#include <stdexcept>

#include "base/never_destroyed.h"
#include "gpu/command.h"
#include "gpu/texture_input.h"

namespace velantor::impl {

struct gates_cache::Picture {
  // The view borrows these pixels without owning them, so both must live and move together behind
  // one pointer.
  std::vector<std::uint8_t> pixels;
  cv::Mat view;
};

std::shared_ptr<gates_cache::Picture> gates_cache::decoded(EncodedImage image) {
  if (const auto picture = pictures_.find(image.data())) return *picture;

  const auto picture = std::make_shared<Picture>();
  std::size_t width = 0, height = 0, channels = 0;
  if (const Error error = TextureInput::decode_image(image, TextureDesc::PixelFormat::uint8, picture->pixels, width,
                                                     height, channels)) {
    throw std::runtime_error(error.message());
  }
  picture->view = cv::Mat(static_cast<int>(height), static_cast<int>(width), CV_8UC4, picture->pixels.data());
  // Works in place, since size and type stay the same. It must come before resizing and blurring,
  // or the colours of transparent pixels would bleed into the edges.
  cv::cvtColor(picture->view, picture->view, cv::COLOR_RGBA2mRGBA);
  return pictures_.store(image.data(), picture, picture->pixels.size());
}

GateLayer gates_cache::get(const void* command_queue, EncodedImage image, float zoom, float blur) {
  // A blurred layer needs no more texels than this to each deviation.
  constexpr float texels_per_blur = 3;
  // With a blur of 6 the zoom stops at 3 / 6 = 0.5, so the deviation below is 3 texels. A blur of
  // 3 or less caps it at 1. The key takes the capped zoom, so larger requests share one layer.
  zoom = std::min(zoom, texels_per_blur / std::max(blur, texels_per_blur));
  const std::tuple key{get_context(command_queue), image.data(), zoom, blur};
  if (const auto layer = layers_.find(key)) return *layer;

  const auto picture = decoded(image);
  const PlaneSize size = PlaneSize{picture->view.cols, picture->view.rows}.scaled({zoom, zoom});
  cv::Mat texels;
  cv::resize(picture->view, texels, {size.width, size.height}, 0, 0, cv::INTER_AREA);
  if (blur > 0) cv::GaussianBlur(texels, texels, {}, blur * zoom);

  const std::size_t bytes = texels.total() * texels.elemSize();
  const GateLayer layer{MemoryHolder::Make(command_queue, texels.data, bytes), size,
                        static_cast<float>(picture->view.cols)};
  return layers_.store(key, layer, bytes);
}

std::size_t gates_cache::variant(const states::Overscan& overscan) {
  if (overscan.static_gate) return 0;
  const std::lock_guard lock(choices_mutex_);
  const auto kept = std::ranges::find_if(choices_, [&](const Choice& choice) { return choice.settings == overscan; });
  if (kept != choices_.end()) {
    // Moves the found choice to the front and keeps the order of the rest, so the last is the one
    // unused for longest.
    std::rotate(choices_.begin(), kept, kept + 1);
  } else {
    if (choices_.size() == most_choices) choices_.pop_back();
    choices_.push_front({overscan, std::random_device{}()});
  }
  return choices_.front().variant;
}

gates_cache& gates_cache_instance() {
  static auto& cache = never_destroyed<gates_cache>();
  return cache;
}

}  // namespace velantor::impl
