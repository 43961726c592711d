/*
 * Covers textures, the pool of device memory beneath them, and transfers between host and device.
 * The geometry tests move letters about, so a wrong order is easy to read. The pool tests compare
 * memory handles: an equal handle means that a buffer was reused, a different one that it was let
 * go or is still in use. They share the pool through queue(), so the sizes and the sweeps in them
 * matter.
 */
#include "gpu/texture.h"

#include <gmock/gmock.h>

#include "gpu/memory.h"
#include "gpu/transfer.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

using testing::ThrowsMessage;

/// Each letter is a colour of its own.
Image letters(int width, std::string_view text) {
  // A code divided by 128 is exact even as a 16-bit float: 'a' is 97 / 128. This lets the float16
  // flip be compared with a tolerance of 0.
  return Image::generate(width, text.size() / width, [&](int x, int y) { return Pixel{text[y * width + x] / 128.0f}; });
}

TEST(Texture, IsCroppedFlippedAndTurned) {
  const Texture source = upload(letters(3, "abcdef"));
  // The crop takes its margins as left, right, top and bottom shares and cuts them to whole
  // texels: 0.4 * 3 = 1.2 removes one column, 0.1 * 3 = 0.3 none, and 0.5 * 2 one row, which
  // leaves "ef".
  const std::pair<Texture, Image> cases[] = {
      {TextureHolder::Flip(source, FlipMode::horizontal), letters(3, "cbafed")},
      {TextureHolder::Flip(source, FlipMode::vertical), letters(3, "defabc")},
      {TextureHolder::Flip(source, FlipMode::both, TextureDesc::PixelFormat::float16), letters(3, "fedcba")},
      {TextureHolder::Rotate90(source, Rotate90Mode::counter_clockwise), letters(2, "cfbead")},
      {TextureHolder::Rotate90(source, Rotate90Mode::clockwise), letters(2, "daebfc")},
      {TextureHolder::Rotate90(source, Rotate90Mode::none), letters(3, "abcdef")},
      {TextureHolder::Crop(source, 0.4f, 0.1f, 0.5f, 0), letters(2, "ef")}};
  for (const auto& [texture, expected] : cases) EXPECT_TRUE(near(download(texture), expected, 0));

  // Margins that use up the whole height give null, while margins that overlap throw.
  EXPECT_EQ(TextureHolder::Crop(source, 0, 0, 0.5f, 0.5f), nullptr);
  EXPECT_THROW(TextureHolder::Crop(source, 0.9f, 0.9f, 0, 0), texture::memory_exception);
}

TEST(Texture, RefusesWhatCannotBeDone) {
  const Texture texture = blank(3, 2);
  // One byte less than the 3 * 2 * 16 = 96 the texture holds.
  std::array<char, 95> too_short;
  EXPECT_EQ(texture->get_contents(too_short.data(), too_short.size()).code(), 603);
  EXPECT_EQ(texture->copy_to_buffer(nullptr).code(), 603);
  EXPECT_EQ(texture->copy_to_buffer(MemoryHolder::Make(queue(), 16)->get_memory()).code(), 400);
  EXPECT_THROW((TextureDesc{.width = 0, .height = 1}.make(queue())), texture::memory_exception);

  EXPECT_THAT([] { MemoryHolder::Make(queue(), std::size_t{0}); },
              ThrowsMessage<std::runtime_error>("Device memory could not be allocated with size: 0"));
  // The texture's handle belongs to an image, which MemoryHolder does not accept as a buffer.
  EXPECT_THAT([&] { MemoryHolder::Make(queue(), texture->get_memory()); },
              ThrowsMessage<std::runtime_error>("Device memory is not a memory object"));
}

TEST(WorkMemory, IsReusedOnlyAfterItIsDropped) {
  const TextureDesc desc{.width = 40, .height = 30};
  Texture first = desc.make(queue());
  const Image mark = Image::noise(40, 30);
  // Writes the mark into first, which is passed both for the size of the launch and as the target.
  Function(queue(), "kernel_velantor_pass").launch(first, upload(mark), first);
  EXPECT_NE(desc.make(queue())->get_memory(), first->get_memory());

  first = nullptr;
  // A new texture is not cleared, so the old picture in it shows that its memory was handed on.
  // Code that makes a texture must write all of it before reading.
  EXPECT_TRUE(near(download(desc.make(queue())), mark, 0));
}

TEST(WorkMemory, DoesNotPileUpWhileItsSizeKeepsChanging) {
  constexpr std::size_t megabyte = 1 << 20;
  const Memory oldest = [] {
    const Memory pooled = MemoryHolder::Make(queue(), megabyte);
    // The wrapper keeps the handle from being given to another buffer.
    return MemoryHolder::Make(queue(), pooled->get_memory());
  }();
  // The buffer goes back at the end of the statement, so the pool holds it idle during the loop.
  EXPECT_EQ(MemoryHolder::Make(queue(), megabyte)->get_memory(), oldest->get_memory());
  // Each request is a byte longer than the last, so no idle buffer fits. About 3200 MB pass
  // through the pool, and the idle 1 MB buffer must be gone afterwards.
  for (std::size_t i = 1; i <= 200; ++i) MemoryHolder::Make(queue(), 16 * megabyte + i);
  EXPECT_NE(MemoryHolder::Make(queue(), megabyte)->get_memory(), oldest->get_memory());
}

/// Whether memory given back while a 64 MB buffer lies idle, more than 64 MB besides a margin of 64 MB, lets go of it.
bool lets_go_of_idle_beyond_64_megabytes() {
  constexpr std::size_t megabyte = 1 << 20;
  const Memory largest = [] {
    const Memory pooled = MemoryHolder::Make(queue(), 64 * megabyte);
    return MemoryHolder::Make(queue(), pooled->get_memory());
  }();
  // One buffer at a time, each a little longer than the last, so that none can serve the next: 64 + 20 + 21 + 22 + 23
  // = 150 MB given back.
  for (std::size_t length = 20; length <= 23; ++length) MemoryHolder::Make(queue(), length * megabyte);
  // largest still holds its handle, so a different one proves that the pool let the buffer go.
  return MemoryHolder::Make(queue(), 64 * megabyte)->get_memory() != largest->get_memory();
}

TEST(WorkMemory, HoldsLittleMoreIdleThanTheMostThatTheLatestEditHeldAtOnce) {
  EXPECT_TRUE(lets_go_of_idle_beyond_64_megabytes());

  // An edit that holds much more, then one that holds nothing: the sweep after each sets the measure.
  MemoryHolder::Make(queue(), std::size_t{256} << 20);
  release_unused_work_memory();
  // After a single sweep the 256 MB would still be the measure, and 150 MB idle would stay below
  // it.
  release_unused_work_memory();
  EXPECT_TRUE(lets_go_of_idle_beyond_64_megabytes());
}

TEST(WorkMemory, KeepsWhatWasUsedSinceTheLastSweep) {
  constexpr std::size_t megabyte = 1 << 20;
  // Each wrapper keeps its handle from being given to another buffer.
  const auto pooled = [](std::size_t length) {
    const Memory memory = MemoryHolder::Make(queue(), length);
    return MemoryHolder::Make(queue(), memory->get_memory());
  };
  const Memory used = pooled(3 * megabyte);
  const Memory unused = pooled(5 * megabyte);
  release_unused_work_memory();  // Both were given back since the last sweep.
  // Counts as a use of the 3 MB buffer, so the next sweep spares it and drops the 5 MB one.
  EXPECT_EQ(MemoryHolder::Make(queue(), 3 * megabyte)->get_memory(), used->get_memory());

  release_unused_work_memory();
  EXPECT_EQ(MemoryHolder::Make(queue(), 3 * megabyte)->get_memory(), used->get_memory());
  EXPECT_NE(MemoryHolder::Make(queue(), 5 * megabyte)->get_memory(), unused->get_memory());

  const Memory idle = pooled(7 * megabyte);
  // Unlike the sweep, this ignores recent use: the 7 MB buffer just given back and the 3 MB one
  // just used both go.
  release_idle_work_memory();
  EXPECT_NE(MemoryHolder::Make(queue(), 7 * megabyte)->get_memory(), idle->get_memory());
  EXPECT_NE(MemoryHolder::Make(queue(), 3 * megabyte)->get_memory(), used->get_memory());
}

TEST(Transfer, CarriesPixelsThereAndBack) {
  const Image input = Image::noise();
  const Memory on_device = MemoryHolder::Make(queue(), input.pixels);
  for (const bool device_memory : {false, true}) {
    for (const bool half_float : {false, true}) {
      // For device memory the pointer is the buffer's handle in disguise and must not be read on
      // the host.
      const auto* pixels = device_memory ? static_cast<const float*>(on_device->get_memory()) : input.pixels[0].data();
      const Texture texture =
          Rgba2Texture(queue(), pixels, input.width, input.height, device_memory, half_float).get_texture();
      EXPECT_EQ(texture->get_length(), on_device->get_length() / (half_float ? 2 : 1));

      Image output(input.width, input.height);
      const Memory target = MemoryHolder::Make(queue(), output.pixels);
      // The direct download to the host is used for plain float textures from host pixels. The
      // other three cases write floats to a device buffer first, even from a half float texture.
      if (device_memory || half_float) {
        RgbaFromTexture(queue(), static_cast<float*>(target->get_memory()), texture, true, half_float);
        ASSERT_FALSE(target->get_contents(output.pixels.data(), target->get_length()));
      } else {
        RgbaFromTexture(queue(), output.pixels[0].data(), texture);
      }
      // Neighbouring 16-bit floats between 0.5 and 1 lie 1/2048 apart, which bounds the loss
      // there.
      EXPECT_TRUE(near(output, input, half_float ? 1.0f / 2048 : 0));
    }
  }
  // Missing source pixels give a null texture without an exception, whereas a missing target
  // throws in the next test.
  EXPECT_EQ(Rgba2Texture(queue(), nullptr, 2, 2).get_texture(), nullptr);
}

TEST(Transfer, AFailedDownloadThrows) {
  EXPECT_THAT([] { RgbaFromTexture(queue(), nullptr, blank(2, 2)); },
              ThrowsMessage<std::runtime_error>("Texture could not be read"));
}

}  // namespace
}  // namespace velantor::test
