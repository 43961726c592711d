// Draws the film gates and the perforation strips, one folder for each table of variants.

#include <vector>

#include "artwork/drawing/program.h"
#include "artwork/gates/gate.h"
#include "artwork/gates/perforation.h"

namespace artwork {
namespace {

using namespace velantor::film_formats;
using std::filesystem::path;

constexpr int variants = 10;

struct Corners {
  Gate gate;
  // The empty shape stands last in shapes and needs no radius, so a radius here has the same index
  // as its shape.
  std::array<float, shapes.size() - 1> radii;  ///< In pixels, for each shape but the empty one.
};

constexpr Corners corners[] = {{wide_65, {75, 25, 250}},  {super_8, {100, 25, 300}}, {academy, {60, 20, 175}},
                               {super_16, {75, 25, 200}}, {ultra_16, {60, 20, 200}}, {widescreen, {60, 20, 175}}};

// The values follow the order of Gauge's fields. Holes per frame times pitch gives the length of
// film that a strip shows: 4 at 4.75 mm make 19 mm for strip_35, and 3 make 14.25 mm for
// strip_35_short.
constexpr Gauge gauges[] = {{strip_8, 1, false, 4.234f, 0.914f, 1.143f, 0.13f, false, 0.82f, 0.16f, 1},
                            {strip_16, 1, true, 7.62f, 1.829f, 1.27f, 0.25f, false, 0.99f, 0.5f, 1},
                            {strip_35, 4, false, 4.75f, 2.794f, 1.981f, 0.51f, true, 3.15f, 0.8f, 0.5f},
                            {strip_35_short, 3, false, 4.75f, 2.794f, 1.981f, 0.51f, true, 3.2f, 0.8f, 0.5f},
                            {strip_65, 5, false, 4.74f, 2.794f, 1.981f, 0.51f, false, 2.9f, 0.7f, 0.5f}};

void draw_all(const path& folder) {
  std::vector<std::function<void()>> jobs;
  const auto add_variants = [&](const path& table, auto draw) {
    for (int variant = 0; variant < variants; ++variant) {
      const path name = table / numbered_png(variant);
      // The job runs after this loop has ended, so it holds copies of the name, the folder and the
      // drawing function. Random is seeded with the name below the output folder, so a picture
      // depends neither on where it is written nor on the order in which jobs run.
      jobs.push_back([=] { draw(folder / name, variant, Random(name.generic_string())); });
    }
  };

  for (const Corners& format : corners) {
    const path gate_folder = format.gate.folder;
    for (std::size_t shape = 0; shape < format.radii.size(); ++shape) {
      add_variants(gate_folder / shapes[shape].id, [&format, shape](const path& file, int, Random random) {
        draw_gate(file, format.gate, format.radii[shape], random);
      });
    }
    // Nothing random goes into an empty gate, so one picture, numbered 0, is enough.
    jobs.push_back([=] { draw_empty_gate(folder / gate_folder / shapes.back().id / numbered_png(0), format.gate); });
  }
  for (const Gauge& gauge : gauges) {
    for (const Stock stock : {Stock::negative, Stock::positive}) {
      // The two edges of a film show neighbouring variants, and only one edge bears a code.
      add_variants(path(gauge.strip.folder) / (stock == Stock::negative ? "negative" : "positive"),
                   [&gauge, stock](const path& file, int variant, Random random) {
                     // Even variants bear the code: 0, 2, 4, 6 and 8 of the ten.
                     draw_strip(file, gauge, stock, variant % 2 == 0, random);
                   });
    }
  }
  parallel_for(static_cast<int>(jobs.size()), [&](int job) { jobs[job](); });
}

}  // namespace
}  // namespace artwork

int main(int argc, char** argv) { return artwork::run_program(argc, argv, artwork::draw_all); }
