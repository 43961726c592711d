/*
 * Checks how film formats are listed and found, then the zooms and sizes that fit a gate to a
 * picture. The measurements use the default format, whose frame is 4096 by 2254 with a window of
 * 2870 by 2154.
 */
#include "overscan/gate_repo.h"

#include <gmock/gmock.h>

#include "gpu/texture.h"

namespace velantor {
namespace {

TEST(GateRepo, ListsEachFormatOnceOrOnceForEachKindAskedFor) {
  gate_repo repo;
  EXPECT_EQ(repo.reload(), 7u);
  const auto ids = repo.get_ids({});
  ASSERT_EQ(ids.size(), 7u);
  EXPECT_EQ(ids[4], default_film_gate_hash());
  EXPECT_EQ(repo.get(ids[4])->caption, "Super 35mm 1.37:1");
  EXPECT_EQ(repo.get(fnv1a("unknown")), nullptr);

  EXPECT_EQ(repo.get_ids({0}), ids);
  EXPECT_THAT(repo.get_ids({5}), testing::IsEmpty());
  // Two kinds list each format twice in a row, so ids[1] fills places 2 and 3.
  const auto twice = repo.get_ids({0, 1});
  ASSERT_EQ(twice.size(), 14u);
  EXPECT_THAT((std::vector{twice[2], twice[3]}), testing::Each(ids[1]));
}

TEST(GateRepo, FindsAShapeByItsExactId) {
  // The repo is a temporary, gone after this statement, so the format must stay valid without it.
  const auto format = gate_repo().get(default_film_gate_hash());
  EXPECT_EQ(format->find_gate("film_gate_empty").name, "OFF");
  EXPECT_THAT([&] { format->find_gate("film_gate_neat_Normal"); },
              testing::ThrowsMessage<std::runtime_error>("Velantor error: Gate film_gate_neat_Normal not found: "));
}

TEST(GateRepo, MeasuresTheDefaultFormat) {
  const auto format = gate_repo().get(default_film_gate_hash());
  EXPECT_EQ(format->window_size(), (math::float2{2870, 2154}));
  // 0.5017 * 4096 = 2055, which is 7 columns right of the middle at 2048; the 7 below comes from
  // this.
  EXPECT_EQ(format->window_center(), (math::float2{0.501708984375f, 0.5f}));

  const TextureDesc frame{.width = 4096, .height = 2254, .label = "gate"};
  const TextureDesc landscape{.width = 6000, .height = 4000}, portrait{.width = 4000, .height = 6000};
  const float off_center = 1.0413399f;  // 1 + sqrt(7 / 4096)
  const float cover = 4096.0f / 2870 * off_center;
  EXPECT_NEAR(format->cover_zoom(landscape, frame), cover, 1e-5);
  EXPECT_NEAR(format->cover_zoom(portrait, frame), 1.5f * 4096 / 2154 * off_center, 1e-5);

  states::Overscan overscan;
  EXPECT_EQ(format->scale_zoom(overscan, landscape, frame), 1);
  EXPECT_EQ(format->lens_zoom_factor(overscan, landscape, frame), 1);
  // A scale of 50 lies halfway between no zoom and cover: (1 + 1.486) / 2 = 1.243.
  overscan.scale.value = 50;
  overscan.lens_zoom.value = 0;
  EXPECT_NEAR(format->scale_zoom(overscan, landscape, frame), (1 + cover) / 2, 1e-5);
  EXPECT_NEAR(format->lens_zoom_factor(overscan, landscape, frame), 1 / cover, 1e-5);

  // At the frame's shape 4000 rows need 4000 * 4096 / 2254 = 7268 columns, rounded down.
  EXPECT_EQ(format->fitted_descriptor(overscan, landscape, frame, true), (TextureDesc{.width = 7268, .height = 4000}));
  const TextureDesc zoomed = format->fitted_descriptor(overscan, landscape, frame, false);
  EXPECT_EQ(zoomed, (TextureDesc{.width = 7458, .height = 4104}));
  // Checked separately: the comparison above succeeds although its expected side has no label.
  EXPECT_EQ(zoomed.label, "gate");
}

}  // namespace
}  // namespace velantor
