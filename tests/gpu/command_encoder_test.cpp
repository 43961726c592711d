/*
 * Checks, without a device, how an encoder divides an image into work groups and lays out its
 * arguments, through a subclass that reports a chosen group limit and records the bytes it is
 * handed.
 */
#include "gpu/command_encoder.h"

#include <gmock/gmock.h>

namespace velantor {
namespace {

// The two overrides of set would hide the base's other overloads, so the using declaration brings
// them back.
struct RecordingEncoder : CommandEncoder {
  using CommandEncoder::set;

  std::size_t get_max_work_group_size() const override { return limit; }
  void set_bytes(const void* data, std::size_t size, int) override {
    const auto* first = static_cast<const std::uint32_t*>(data);
    // Counts in whole 32-bit words: a bool sent as a single byte would add no word at all.
    words.insert(words.end(), first, first + size / sizeof *first);
  }
  void set(const Texture&, int) override {}
  void set(const Memory&, int) override {}

  std::size_t limit = 0;
  std::vector<std::uint32_t> words;
};

TEST(CommandEncoder, CoversAnImageWithWholeGroupsThatTheDeviceAllows) {
  struct Case {
    std::size_t limit;
    CommandEncoder::Size block, grid;
    std::size_t groups;
  };
  // The grid is the image rounded up to whole blocks: 1080 becomes 68 * 16 = 1088, and 120 * 68
  // gives 8160 groups. A limit of 200 cannot hold 16 x 16, so the block shrinks to 16 x 12 = 192.
  for (const Case& c : {Case{256, {16, 16}, {1920, 1088, 3}, 8160},
                        {200, {16, 12}, {1920, 1080, 3}, 10800},
                        {1024, {64, 16}, {1920, 1088, 3}, 2040},
                        {8192, {256, 32}, {2048, 1088, 3}, 272},
                        {7, {7, 1}, {1925, 1080, 3}, 297000}}) {
    RecordingEncoder encoder;
    encoder.limit = c.limit;
    const auto size = encoder.get_compute_size({1920, 1080, 3});
    EXPECT_TRUE(size.block == c.block && size.grid == c.grid && size.groups == c.groups) << c.limit;
  }
}

TEST(CommandEncoder, WidensBoolsAndPadsThreeVectors) {
  RecordingEncoder encoder;
  encoder.set_from(0, true, math::float3{2, 2, 2});
  // 0x40000000 is 2.0f; the last 0 fills the vector up to four words.
  EXPECT_THAT(encoder.words, testing::ElementsAre(1, 0x40000000, 0x40000000, 0x40000000, 0));
}

}  // namespace
}  // namespace velantor
