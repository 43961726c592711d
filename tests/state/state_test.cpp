/*
 * Tests the arithmetic and the comparison rules of the state records without any file. Equality is
 * the main subject: it has tolerances, and each record leaves some members out, so
 * `expect_equality` takes one list of changes that must go unnoticed and one of changes that must
 * be seen. The remaining tests cover remapping, damage types, assignment between threads and the
 * hash of a profile reference.
 */
#include "state/state.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <thread>

namespace velantor::states {
namespace {

TEST(ValueRange, RemapsLinearlyWithoutClamping) {
  // 50 lies at 150/200 = 0.75 of its range, and -0.8 + 0.75 * 1.6 = 0.4. Inverting uses 0.25
  // instead and gives -0.4.
  EXPECT_FLOAT_EQ(ValueRange::remap({50, -100, 100, -0.8f, 0.8f}), 0.4f);
  EXPECT_FLOAT_EQ(ValueRange::remap({50, -100, 100, -0.8f, 0.8f}, /*invert=*/true), -0.4f);
  // A range may run downwards: 75 is a quarter of the way from 100 to 0, and 0.1 + 0.25 * 15.9 =
  // 4.075.
  EXPECT_FLOAT_EQ(ValueRange::remap({75, 100, 0, 0.1f, 16}), 4.075f);
  EXPECT_FLOAT_EQ(ValueRange::remap({150, 0, 100, 0, 2}), 3);
  // An empty range would divide zero by zero, so the lower mapped bound is returned.
  EXPECT_EQ(ValueRange::remap({7, 7, 7, 0.25f, 1}), 0.25f);
}

TEST(Equality, TakesItsToleranceFromTheLeftOperand) {
  EXPECT_TRUE((Range{20, 0, 100} == Range{20.004f, 0, 100}));
  EXPECT_FALSE((Range{20, 0, 100} == Range{20.006f, 0, 100}));
  EXPECT_FALSE((Range{20, 0, 100} == Range{20, 1, 100}));
  // The same two sliders compare equal one way round and unequal the other, so operands must not
  // be swapped carelessly.
  EXPECT_TRUE(percent(15, 0, 16) == percent(15.07f));
  EXPECT_FALSE(percent(15.07f) == percent(15, 0, 16));
  EXPECT_TRUE((MappedRange{75, 100, 0, 0.1f, 16} == percent(3)));
  EXPECT_FALSE((MappedRange{} == MappedRange{}));
  EXPECT_FALSE(percent(NAN) == percent(NAN));
}

template <class Record>
using Changes = std::vector<std::function<void(Record&)>>;

// Applies each change alone to a new default record, so changes cannot add up or cancel out. The
// default stands on the left, where the tolerance comes from.
template <class Record>
void expect_equality(const Changes<Record>& ignored, const Changes<Record>& noticed) {
  for (const auto* changes : {&ignored, &noticed}) {
    for (std::size_t index = 0; index < changes->size(); ++index) {
      Record changed;
      (*changes)[index](changed);
      EXPECT_EQ(Record() == changed, changes == &ignored) << "change " << index;
    }
  }
}

// The generic parameter lets the same change serve for all record types. It can express just an
// assignment or call on the record itself, so the swap of two damage types is written out as a
// lambda.
#define SET(assignment) [](auto& record) { record.assignment; }

TEST(Equality, OfGrain) {
  expect_equality<Grain>({SET(enabled = false), SET(include = false), SET(scale.value = 9), SET(cluster_size = 3),
                          SET(rotation = 0), SET(resolution_factor.value = 3)},
                         {SET(canvas_size.width = 5200.001f), SET(color.value = 51), SET(is_clustered = false),
                          SET(resolution_type = 1), SET(type = 1)});
}

TEST(Equality, OfBloom) {
  // Tolerances differ between members: the impact allows 0.004 but not 0.006, a threshold 1e-7 but
  // not 2e-7, and the basic size not even 0.001.
  expect_equality<Bloom>(
      {SET(enabled = true), SET(mask_view.mode = true), SET(impact.value = 60.004f), SET(bloom.thresholds.min = 1e-7f)},
      {SET(basic_size = 1080.001f), SET(impact.value = 60.006f), SET(bloom.thresholds.min = 2e-7f),
       SET(edges_mask.details_radius.value = 0), SET(bloom.inverse_mask.edge_radius = 0)});
}

TEST(Equality, OfHalation) {
  expect_equality<Halation>({SET(enabled = true), SET(mask_view.mode = true), SET(local_diffusion.value = 15.07f)},
                            {SET(basic_size = 1080.001f), SET(exposure.high.value = 81), SET(smoothness.value = 1),
                             SET(opacity.value = 80.006f)});
}

TEST(Equality, OfOverscan) {
  expect_equality<Overscan>(
      {SET(enabled = true), SET(scale.max = 7), SET(scale.value = 1e-6f), SET(exposure = 0.0005f)},
      {SET(gate_shape_id = "other"), SET(offset_y.value = 0.001f), SET(exposure = 0.002f), SET(flip = true),
       SET(film_orientation = 1)});
}

TEST(Equality, OfFilmDamage) {
  // Types are compared regardless of their order, and an additional one on the right goes
  // unnoticed, but a missing one does not.
  expect_equality<FilmDamage>({SET(enabled = true), SET(freeze = true), SET(amount_jitter = false),
                               SET(damage_types[0].enabled = false), SET(setDamageType({.id = "stains"})),
                               [](FilmDamage& damage) { std::swap(damage.damage_types[0], damage.damage_types[2]); }},
                              {SET(period_jitter = false), SET(total_amount.value = 1),
                               SET(damage_types[2].scale.value = 50), SET(damage_types.pop_back())});
}

TEST(FilmDamage, SetsATypeInPlaceOrAppendsIt) {
  FilmDamage damage;
  // The default list already has the id "hairs", so that entry is replaced in second place;
  // "stains" is new and goes to the end.
  damage.setDamageType({.name = "Fur", .id = "hairs"});
  damage.setDamageType({.name = "Stains", .id = "stains"});
  std::vector<std::string> names;
  for (const PatchState& type : damage.damageTypes()) names.push_back(type.name);
  EXPECT_THAT(names, testing::ElementsAre("Dust", "Fur", "Scratches", "Stains"));
}

TEST(State, CanBeAssignedToItselfAndCrosswise) {
  State a, b;
  // A long id keeps its text on the heap, where unguarded concurrent assignment would do visible
  // damage.
  a.overscan.id = b.overscan.id = "a format whose id is long enough to be allocated";
  const auto assign = [](State& to, const State& from) {
    for (int round = 0; round < 5000; ++round) {
      to.film_damage = from.film_damage;
      to.overscan = from.overscan;
    }
  };
  assign(a, a);
  // Both threads assign the same two states in opposite directions. An assignment that locked its
  // operands in the order given could hang here.
  std::jthread crossing([&] { assign(b, a); });
  assign(a, b);
  // Joined before the checks, so that they read states which no thread is changing.
  crossing.join();
  EXPECT_EQ(a.film_damage.damageTypeCount(), 3u);
  EXPECT_TRUE(a.overscan == b.overscan);
}

TEST(CLutFile, HashesItsIdWhenBoundOrAssignedButNotWhenCopied) {
  const CLutFile unbound;
  // A copy takes over the hash as it stands, whereas the assignment below works it out from the
  // id, so the same source leads to two different numbers.
  CLutFile reference = unbound;
  EXPECT_EQ(reference.id_hash, 18446744073709551615u);
  reference = unbound;
  EXPECT_EQ(reference.id_hash, 14695981039346656037u);

  reference.set_storage_dir_path("/library");
  reference.set_profile({.id = "a", .local_path = "/a.xmp"});
  EXPECT_EQ(reference.id_hash, 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(reference.get_path(), "/library/a.xmp");
}

}  // namespace
}  // namespace velantor::states
