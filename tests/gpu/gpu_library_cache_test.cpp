/*
 * Exercises the store of compiled OpenCL programs on disk: a binary lies under a name made from
 * context and source, with a checksum in a ".sum" file beside it. The tests damage one or both and
 * check that has_cache notices what the checksum can show, and that make_program falls back on
 * building from source. The fixture removes the cache folder after each test, so that no binary
 * carries over to the next.
 */
#include "gpu/gpu_library_cache.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "base/folders.h"
#include "base/hash.h"
#include "gpu/embedded_program.h"
#include "gpu/opencl/program.h"
#include "support/gpu_test.h"
#include "support/sandbox.h"

namespace velantor::test {
namespace {

class LibraryCache : public testing::Test {
 protected:
  ~LibraryCache() override { std::filesystem::remove_all(gpuCacheFolder()); }

  bool loads() const {
    const opencl::OwnedProgram program = opencl::make_program(context, source, "nothing");
    // Creating the kernel proves that the program was really built and holds the entry point.
    return opencl::OwnedKernel(clCreateKernel(program.get(), "nothing", nullptr)) != nullptr;
  }

  const std::string source = "__kernel void nothing() {}";
  const opencl::Context context{queue()};
  const GPULibraryCache cache{queue()};
  // Built from context and source, so it must stay declared after both.
  const std::string path = gpuCacheFolder() + "/" + opencl::cache_file_name(context, source);
};

TEST_F(LibraryCache, StoresOneBinaryForEachSource) {
  EXPECT_FALSE(cache.has_cache(source));
  EXPECT_TRUE(cache.compile(source));
  EXPECT_TRUE(cache.has_cache(source));
  EXPECT_FALSE(cache.has_cache(source + " "));
  // The first part is the 64-bit FNV-1a hash of the source, here of the single byte "a".
  EXPECT_THAT(opencl::cache_file_name(context, "a"), testing::MatchesRegex("af63dc4c8601ec8c_[0-9a-f]+"));
  EXPECT_TRUE(loads());
}

TEST_F(LibraryCache, ReplacesAFileThatTheDriverRejects) {
  const std::string rubbish = "not a program of any driver, though long enough to pass for one";
  ASSERT_FALSE(replace_file(path, rubbish));
  // With a matching checksum has_cache accepts the rubbish, and it takes the driver to reject it.
  // Both calls to replace_file return false on success.
  ASSERT_FALSE(replace_file(path + ".sum", std::to_string(fnv1a(rubbish))));
  ASSERT_TRUE(cache.has_cache(source));
  EXPECT_TRUE(loads());
  EXPECT_NE(*read_file(path), rubbish);
}

TEST_F(LibraryCache, NeverShowsTheDriverAFileThatWasCutOff) {
  ASSERT_TRUE(cache.compile(source));
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  EXPECT_FALSE(cache.has_cache(source));
  // The halved file failed by its checksum; without the ".sum" file there is nothing to compare,
  // which counts as no cache too. Loading then restores both.
  std::filesystem::remove(path + ".sum");
  ASSERT_FALSE(cache.has_cache(source));
  EXPECT_TRUE(loads());
  EXPECT_TRUE(cache.has_cache(source));
}

TEST_F(LibraryCache, ReportsAFailedWriteAndStillGivesAProgram) {
  // A folder in the place of the file makes the write fail. The program is still built, so compile
  // returns false here, while a build error throws.
  std::filesystem::create_directory(path);
  EXPECT_FALSE(cache.compile(source));
  EXPECT_FALSE(cache.has_cache(source));
  EXPECT_TRUE(loads());
}

TEST_F(LibraryCache, ThrowsTheLogOfAFailedBuild) {
  EXPECT_THAT([&] { cache.compile("__kernel void broken() { misspelt; }"); },
              testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                  testing::StartsWith("Unable to build OpenCL program from: ': \n["), testing::HasSubstr("misspelt"))));
}

TEST(EmbeddedProgram, DoesNotDependOnTheBuildFolder) {
  std::string text = "old";
  embeddedKernelSource(text);
  EXPECT_THAT(text, testing::StartsWith("#line 1 \"gpu/kernels/"));
  // An absolute path in a #line directive would change the source from one build folder to
  // another, and with it the name of the cached binary.
  EXPECT_EQ(text.find(" \"/"), std::string::npos);
}

}  // namespace
}  // namespace velantor::test
