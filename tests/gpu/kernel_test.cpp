/*
 * Runs PassKernel as a plain copy and as a resampler, provokes failures at several stages from
 * command creation to enqueueing, and then copies pictures on four threads at once. Results are
 * judged by downloading the output and comparing it with the expected picture. Sources are
 * uploaded through the shared helper queue, while the threads launch on a queue they request
 * themselves.
 */
#include "gpu/kernel.h"

#include <gmock/gmock.h>

#include <thread>

#include "gpu/gpu_device_cache.h"
#include "gpu/pass_kernel.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(PassKernel, CopiesExactlyAndResamplesBilinearly) {
  const Image input = Image::noise();
  for (const auto& [width, height] : {std::pair{37, 23}, {150, 41}, {9, 7}, {1, 5}, {5, 1}}) {
    const Texture output = blank(width, height);
    PassKernel(queue(), upload(input), output).process();
    // An output as wide as the input is a copy and must match bit for bit; the other sizes are
    // interpolated and get a small tolerance.
    EXPECT_TRUE(near(download(output), input.sampled(width, height), width == input.width ? 0 : 1e-5f)) << width;
  }
}

TEST(Kernel, ReportsWhatIsMissing) {
  const auto fails = [](const char* text) { return ThrowsMessage<std::runtime_error>(HasSubstr(text)); };
  EXPECT_THAT([] { Command command(nullptr); }, fails("Unable to get OpenCL the device"));
  EXPECT_THAT([] { Function(queue(), "no_such_kernel"); }, fails("Unable to create kernel for: no_such_kernel"));
  EXPECT_THAT([] { Function(queue(), "kernel_flip", false, "other"); }, fails("embedded opencl code for 'other'"));
  EXPECT_THAT([] { PassKernel(queue()).process(); },
              fails("get_encoder_size must be defined for kernel: kernel_velantor_pass"));
  EXPECT_THAT(
      [] {
        Function(queue(), "kernel_crop").launch({1, 1}, blank(1, 1), Texture());
      },
      fails("Unable to pass to kernel kernel_crop the memory object at index: 1"));
  EXPECT_THAT(
      [] {
        // Both textures bind, so index 2 is reached; -51 is OpenCL's code for an invalid argument
        // size, as a float4 does not have the size declared there.
        Function(queue(), "kernel_crop").launch({1, 1}, blank(1, 1), blank(1, 1), math::float4{});
      },
      fails("Unable to pass to kernel kernel_crop bytes at index: 2, error code: -51"));

  // The arguments of the last launch are not inherited.
  PassKernel pass(queue(), blank(2, 2), blank(2, 2));
  pass.process();
  // The launch before bound both textures. -52, OpenCL's code for invalid kernel arguments, shows
  // that the null one stays unset instead of falling back on that launch.
  EXPECT_THAT([&] { pass.process(blank(2, 2), nullptr); },
              fails("Unable to enqueue kernel: kernel_velantor_pass error code: -52"));
}

TEST(Kernel, QueuesOnSeveralThreadsShareThePoolWithoutMixingTheirPictures) {
  std::vector<std::jthread> threads;
  for (unsigned seed = 0; seed < 4; ++seed) {
    const Image input = Image::noise(200, 100, seed);
    // Captured by value, since the loop's variables end before the thread does. The jthreads join
    // when the vector is destroyed, so the test waits for them.
    threads.emplace_back([input, source = upload(input)] {
      const void* own = gpu_device_cache::instance().get_default_command_queue();
      for (int round = 0; round < 10; ++round) {
        Texture current = source;
        for (int step = 0; step < 5; ++step) {
          const Texture next = source->get_desc().make(own);
          PassKernel(own, current, next).process();
          // Drops the previous texture, whose memory another thread may then receive. Equal sizes
          // make the threads compete for the same buffers, and different seeds make a mix-up
          // visible.
          current = next;
        }
        EXPECT_TRUE(near(download(current), input, 0));
      }
    });
  }
}

}  // namespace
}  // namespace velantor::test
