/*
 * Reads profile indexes from JSON and checks how a list is validated, searched and chosen by mode.
 * Most cases alter a copy of the bundled halation index and read it back, so that just the altered
 * part can cause a different outcome.
 */
#include "app/library/profile_repo.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/folders.h"
#include "state/state.h"
#include "support/qt_application.h"
#include "support/sandbox.h"

namespace velantor {
namespace {

using Repo = profile_repo<states::Halation>;

/// Reads the bundled halation index after `change` was made to its list.
Expected<Repo::List> read_changed(const std::function<void(nlohmann::json&)>& change) {
  ensureQtApplication();
  auto index = nlohmann::json::parse(read_file(resourcesFolder() + "/profiles/halation/index_film.json").value());
  // The change gets the object under "film", which holds both the default id and the profiles.
  change(index["film"]);
  const std::string path = test::make_folder() + "/index.json";
  EXPECT_FALSE(replace_file(path, index.dump()));
  return Repo::read(path);
}

TEST(ProfileRepo, KeepsNothingOfAMalformedIndex) {
  // The unaltered copy has to be accepted, or the refusals below would prove nothing.
  EXPECT_TRUE(read_changed([](auto&) {}));
  EXPECT_FALSE(read_changed([](auto& list) { list = 5; }));
  EXPECT_FALSE(read_changed([](auto& list) { list.erase("default_id"); }));
  EXPECT_FALSE(read_changed([](auto& list) { list["profiles"][2]["profile"]["hue"] = "red"; }));
}

TEST(ProfileRepo, AnIdMeansTheLastItemAndTheDefaultTheFirstListedOne) {
  const auto list = read_changed([](auto& list) {
    list["default_id"] = "twin";
    // Three items share one id and are named "", "x" and "xx", so the name tells which was picked:
    // a search by id gives item 2, and the default gives item 1.
    for (const int i : {0, 1, 2}) list["profiles"][i].update({{"id", "twin"}, {"name", std::string(i, 'x')}});
  });

  EXPECT_EQ(list.value().find_by_id("twin").value().name, "xx");
  EXPECT_EQ(list.value().find_default().value().name, "x");
  EXPECT_EQ(list.value().find_by_id("Twin").error().code(), 602);
}

TEST(ProfileRepo, AModeWithoutAListFallsBackOnTheGeneralOne) {
  ensureQtApplication();
  EXPECT_TRUE(Repo::get(ProfileMode::photo));
  EXPECT_EQ(profile_repo<states::FilmDamage>::get(ProfileMode::cinematic).error().message(),
            "Velantor error: Could not find profile repository: dirt");
}

}  // namespace
}  // namespace velantor
