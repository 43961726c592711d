// Draws the marks of film damage, one folder for each type.

#include "artwork/damage/marks.h"
#include "artwork/drawing/program.h"

namespace artwork {
namespace {

struct Size {
  int width, height;
};

void draw_type(const std::filesystem::path& folder, const std::string& type, void (*draw)(Tile&, Random&),
               int count_per_size, const std::vector<Size>& sizes) {
  // Numbers run on through the sizes: with 200 dust tiles per size, number 450 gets index 2, which
  // is 32 by 32.
  parallel_for(count_per_size * static_cast<int>(sizes.size()), [&](int number) {
    const Size size = sizes[number / count_per_size];
    const std::string name = type + "/" + numbered_png(number);
    Tile tile(size.width, size.height);
    // Seeding from the name makes a tile independent of which thread draws it and when. The tile
    // and the generator belong to one call, so the workers share no changing state.
    Random random(name);
    draw(tile, random);
    tile.save(folder / name);
  });
}

void draw_all(const std::filesystem::path& folder) {
  draw_type(folder, "dust", draw_dust, 200, {{128, 128}, {16, 16}, {32, 32}, {64, 64}});
  draw_type(folder, "hairs", draw_hair, 200, {{64, 64}, {128, 128}, {256, 256}});
  draw_type(folder, "scratches", draw_scratch, 50, {{64, 128}, {128, 256}, {128, 512}, {256, 1024}});
}

}  // namespace
}  // namespace artwork

int main(int argc, char** argv) { return artwork::run_program(argc, argv, artwork::draw_all); }
