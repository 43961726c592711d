/*
 * Checks that releasing memory keeps the false color legend while an edit uses it and drops it
 * otherwise.
 */
#include "processor/memory.h"

#include "kernels/overlay/image_cache.h"
#include "state/state.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

TEST(ReleasedMemory, TheCacheOfAnEffectIsEmptiedByAnEditWithoutIt) {
  const Texture legend = overlay::false_color_scale_image().get(queue());
  ASSERT_NE(legend, nullptr);
  State state;
  state.output.false_colors.enabled = true;
  release_memory_unused_by(state);
  EXPECT_EQ(overlay::false_color_scale_image().get(queue()), legend);

  state.output.false_colors.enabled = false;
  release_memory_unused_by(state);
  // The old legend is still held here, so a new texture cannot get its address and the inequality
  // proves a rebuild.
  EXPECT_NE(overlay::false_color_scale_image().get(queue()), legend);
}

}  // namespace
}  // namespace velantor::test
