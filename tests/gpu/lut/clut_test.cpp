/*
 * Compares colour tables with formulas computed on the host. Tables come from the identity
 * classes, from loaded data or from small local CLut types, and CLutTransform turns them into
 * curves, cubes or tiled squares of a chosen size. entries reads a table back as one row, which
 * cube_of generates in the same order, while tiled results are downloaded as pictures. Cubes and
 * curves are expected at the positions given by stretched, tiles at their true coordinates.
 */
#include "gpu/lut/clut_identity.h"
#include "gpu/lut/clut_input.h"
#include "gpu/lut/clut_transform.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

using Type = CLut::Type;

/// The texels in their order, as one row.
Image entries(const CLut& lut) {
  // The row's width follows from the byte length, which holds for textures of four floats a texel.
  // get_contents returns an error that is false on success.
  Image image(lut.get_texture()->get_length() / sizeof(Pixel), 1);
  EXPECT_FALSE(lut.get_texture()->get_contents(image.pixels.data(), lut.get_texture()->get_length()));
  return image;
}

// Red runs fastest, then green, then blue: with size 4, entry 27 is red 3, green 2, blue 1. The
// size must be at least 2, or the division by last is 0 / 0.
Image cube_of(int size, const std::function<Pixel(float r, float g, float b)>& entry) {
  const float last = size - 1;
  return Image::generate(size * size * size, 1, [&](int i, int) {
    return entry(i % size / last, i / size % size / last, i / size / size / last);
  });
}

/// Mixes the channels, and is linear along each, so that interpolation is exact.
Pixel look(float r, float g, float b) { return {g * b, 1 - r, 0.25f * r + 0.5f * b, 1}; }

/// Where a read without a half-texel correction lands.
float stretched(float v, int size) { return std::clamp((v * size - 0.5f) / (size - 1), 0.0f, 1.0f); }

TEST(CLutIdentity, HoldsItsOwnCoordinates) {
  EXPECT_TRUE(
      near(entries(CLut1DIdentity(queue(), 3)), Image::row({{0, 0, 0, 1}, {.5f, .5f, .5f, 1}, {1, 1, 1, 1}}), 0));
  EXPECT_TRUE(near(entries(CLut3DIdentity(queue(), 5)),
                   cube_of(5,
                           [](float r, float g, float b) {
                             return Pixel{r, g, b, 1};
                           }),
                   0));

  const Image tiles = download(CLut2DIdentity(queue(), 64).get_texture());
  ASSERT_EQ(tiles.width, 512);
  // In the tiled layout the steps are 1/64, so the last texel of a tile holds 63/64 and not 1.
  EXPECT_TRUE(near(tiles.at(63, 63), {63 / 64.0f, 63 / 64.0f, 0, 1}, 1e-6f));
  // Eight tiles fill a row, so x = 64, y = 65 lies in tile 1 + 8 * 1 = 9, at red 0 and green 1.
  EXPECT_TRUE(near(tiles.at(64, 65), {0, 1 / 64.0f, 9 / 64.0f, 1}, 1e-6f));
}

TEST(CLutTransform, ReadsCubesAndCurvesWithoutAHalfTexelCorrection) {
  const Image from_cube = entries(CLutTransform(queue(), CLut3DIdentity(queue(), 65), Type::lut_1d, 5));
  EXPECT_NEAR(from_cube.at(1, 0)[0], 0.246094f, 1e-6f);
  EXPECT_TRUE(near(entries(CLutTransform(queue(), CLut1DIdentity(queue(), 65), Type::lut_1d, 5)), from_cube, 1e-6f));

  CLutCubeInput cube(queue());
  // The size is the edge length: 4 * 4 * 4 entries of four floats. The temporary picture lives
  // until the call has returned.
  ASSERT_FALSE(cube.load_from_data(cube_of(4, look).pixels[0].data(), 4));
  const auto expected = [](float r, float g, float b) {
    return look(stretched(r, 4), stretched(g, 4), stretched(b, 4));
  };
  EXPECT_TRUE(near(entries(CLutTransform(queue(), cube, Type::lut_3d, 7)), cube_of(7, expected), 1e-6f));
  // With 4 levels the tiles lie two to a row. Texel (5, 2) is in tile 1 at red 1 and green 2,
  // hence 1/4, 2/4 and 1/4.
  EXPECT_TRUE(near(download(CLutTransform(queue(), cube, Type::lut_2d, 4).get_texture()).at(5, 2),
                   expected(0.25f, 0.5f, 0.25f), 1e-6f));
}

TEST(CLutTransform, SendsEachChannelThroughItsOwnCurve) {
  // Two texels: red rises from 0 to 1, green falls from 1 to 0, and blue rises from 0 to 0.5, so
  // swapped channels would show.
  const std::vector<float> ends{0, 1, 0, 1, 1, 0, 0.5f, 1};
  struct Curves : CLut {
    const Texture& get_texture() const override { return texture; }
    std::size_t get_lut_size() const override { return 2; }
    Type get_lut_type() const override { return Type::lut_1d; }
    Texture texture;
  } curves;
  curves.texture = TextureDesc{.width = 2, .height = 1, .type = TextureDesc::Type::i1d}.make(queue(), ends.data());
  const auto expected = [](float r, float g, float b) {
    return Pixel{stretched(r, 2), 1 - stretched(g, 2), 0.5f * stretched(b, 2), 1};
  };
  EXPECT_TRUE(near(entries(CLutTransform(queue(), curves, Type::lut_3d, 9)), cube_of(9, expected), 1e-6f));
  EXPECT_TRUE(near(download(CLutTransform(queue(), curves, Type::lut_2d, 4).get_texture()).at(2, 7),
                   expected(0.5f, 0.75f, 0.5f), 1e-6f));
}

TEST(CLutTransform, TurnsTilesIntoEveryType) {
  // Nine tiles of 9 by 9, three to a row. Here the coordinates are divided by 8, so the last texel
  // of a tile stands for 1.
  const Image tiles = Image::generate(
      27, 27, [](int x, int y) { return look(x % 9 / 8.0f, y % 9 / 8.0f, (x / 9 + y / 9 * 3) / 8.0f); });
  CLutSquareInput square(queue());
  ASSERT_FALSE(square.load_from_data(tiles.pixels[0].data(), 27, 27));
  // Without a size the result takes the 9 levels of the source.
  EXPECT_TRUE(near(entries(CLutTransform(queue(), square, Type::lut_3d)), cube_of(9, look), 1e-5f));
  EXPECT_TRUE(near(entries(CLutTransform(queue(), square, Type::lut_3d, 6)), cube_of(6, look), 1e-5f));
  EXPECT_TRUE(near(download(CLutTransform(queue(), square, Type::lut_2d, 4).get_texture()).at(5, 2),
                   look(0.25f, 0.5f, 0.25f), 1e-5f));
  EXPECT_TRUE(
      near(entries(CLutTransform(queue(), square, Type::lut_1d, 5)).at(3, 0), look(0.75f, 0.75f, 0.75f), 1e-5f));
}

TEST(CLutTransform, ReadsAHaldImageAsItsCube) {
  struct Hald : CLut {
    const Texture& get_texture() const override { return image; }
    std::size_t get_lut_size() const override { return 4; }
    Type get_lut_type() const override { return Type::lut_hald; }
    // 8 * 8 texels are the 4 * 4 * 4 entries of the cube, laid out row after row in the same
    // order.
    Texture image = TextureDesc{.width = 8, .height = 8}.make(queue(), cube_of(4, look).pixels.data());
  };
  // Size 2 asks for the cube's corners alone, where a read without the half-texel correction is
  // clamped to the same entries.
  EXPECT_TRUE(near(entries(CLutTransform(queue(), Hald(), Type::lut_3d, 2)), cube_of(2, look), 1e-6f));
}

TEST(CLutCubeInput, RefusesDataOfTheWrongLength) {
  CLutCubeInput cube(queue());
  // Size 2 needs 2 * 2 * 2 * 4 = 32 floats. One too few and one too many are both refused, and the
  // input stays empty.
  EXPECT_TRUE(cube.load_from_data(std::vector<float>(31), 2));
  EXPECT_TRUE(cube.load_from_data(std::vector<float>(33), 2));
  EXPECT_EQ(cube.get_lut_size(), 0);
  EXPECT_THROW(CLutTransform(queue(), cube, Type::lut_3d, 2), std::runtime_error);
}

}  // namespace
}  // namespace velantor::test
