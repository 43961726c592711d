/*
 * Writes preset files and reads them back, both as entries with `writePresetFile` and
 * `readPresetFile` and as whole presets through `impl`. Most tests start from the reference
 * document, alter its JSON and read the result from a file. They pin down which fields a read
 * replaces and which it leaves alone, how older documents are understood, and that a failed read
 * or write leaves the entry or the old file as it was.
 */
#include "state/preset_file.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "support/sandbox.h"
#include "support/state_documents.h"

namespace velantor::test {
namespace {

using testing::HasSubstr;

// Builds the older form of a document: captions and one flag per section lie flat beside the
// state, under the outer key `value0`. The state comes from the reference document, with a film
// index of 2 that the reader test looks for.
Json legacy_document() {
  Json preset{
      {"preset caption", "Old"}, {"print profile", "Paper"}, {"state", reference_document()["preset"]["state"]}};
  preset["state"]["film"]["iso_index"] = 2;
  for (const char* section :
       {"source", "film profile", "push pull", "expand", "print", "color head", "film grain", "halation", "vignette"}) {
    preset[section] = true;
  }
  return {{"value0", preset}};
}

TEST(PresetFile, KeepsTheDescriptionAndTheStateOfAnEntry) {
  PresetEntry saved;
  saved.caption = "Закат";
  saved.creator = "Ada";
  saved.time = "1700000000";
  saved.record.captions = {.film_caption = "Film", .film_group = "Instant", .print_caption = "Paper"};
  saved.record.state.film.profile.set("film-1", "/film.xmp");
  saved.record.state.grain_options.amount.value = 33;
  const std::string path = make_folder() + "/Закат.vlpreset";
  ASSERT_TRUE(writePresetFile(saved, path));

  PresetEntry read;
  // The path and the film group are preset to "kept" because a read must not touch them, although
  // the saved entry has a group of its own.
  read.path = "kept";
  read.record.captions.film_group = "kept";
  ASSERT_TRUE(readPresetFile(read, path));
  EXPECT_EQ(std::tie(read.caption, read.creator, read.time), std::tie(saved.caption, saved.creator, saved.time));
  EXPECT_EQ(read.record.captions.film_caption, "Film");
  EXPECT_EQ(read.record.captions.print_caption, "Paper");
  EXPECT_EQ(read.record.state.film.profile.get_path(), "/film.xmp");
  EXPECT_EQ(read.record.state.grain_options.amount.value, 33);
  EXPECT_EQ(read.path, "kept");
  EXPECT_EQ(read.record.captions.film_group, "kept");
}

// The document holds a flat and a nested caption at once, so the result shows which one the
// version selects. Version 0 yields neither, 1 and 2 take the flat ones, and from 3 on the nested
// ones count; the image arrives with 2. Version 9 is read like 3.
TEST(PresetFile, ReadsEachVersionOfTheDocument) {
  struct Case {
    int version;
    std::string film, print, image;
  };
  for (const Case& c :
       {Case{0, "", "", ""}, Case{1, "flat film", "flat print", ""}, Case{2, "flat film", "flat print", "image"},
        Case{3, "film", "print", "image"}, Case{9, "film", "print", "image"}}) {
    Json preset = reference_document()["preset"];
    preset[version_key] = c.version;
    preset["film profile caption"] = "flat film";
    preset["print profile caption"] = "flat print";
    preset["image"] = "image";
    preset["film"]["caption"] = "film";
    preset["print"]["caption"] = "print";
    // The outer key is found by its position, so it may have any name.
    const auto read = read_document({{"any name", preset}}).value();
    EXPECT_EQ(std::tie(read->film.caption, read->print.caption, read->image), std::tie(c.film, c.print, c.image));
  }
}

TEST(PresetFile, ReadsBothOlderForms) {
  Json document = legacy_document();
  // The first pass has a print profile and the second does not, because the key is erased at the
  // end of the loop body. Its absence gives an empty caption, not an error.
  for (const std::string print : {"Paper", ""}) {
    PresetEntry entry;
    entry.creator = "kept";
    entry.record.captions.film_caption = "replaced";
    ASSERT_TRUE(readPresetFile(entry, file_with(document.dump())));
    EXPECT_EQ(entry.caption, "Old");
    EXPECT_EQ(entry.creator, "kept");
    EXPECT_EQ(entry.record.captions.film_caption, "");
    EXPECT_EQ(entry.record.captions.print_caption, print);
    EXPECT_EQ(entry.record.state.film.iso_index, 2);
    document["value0"].erase("print profile");
  }

  // Unlike the print profile, a section flag is required.
  document["value0"].erase("push pull");
  PresetEntry entry;
  EXPECT_FALSE(readPresetFile(entry, file_with(document.dump())));
}

TEST(PresetFile, NeitherWritesNorReadsTheFoldersOfTheProfiles) {
  for (Json document : {reference_document(), legacy_document()}) {
    for (const char* reference : {"/input/camera/profile", "/film/profile", "/print_options/print_media/profile"}) {
      // `front()` reaches the preset under either outer key, `preset` or `value0`.
      document.front()["state"][Pointer(reference)].update({{"cache_dir_path", "/far"}, {"storage_dir_path", "/far"}});
    }
    impl::PresetImpl preset;
    PresetEntry entry;
    ASSERT_TRUE(readPresetFile(entry, file_with(document.dump())));
    preset.state = entry.record.state;
    State& state = preset.state;
    for (auto* reference :
         {&state.input.camera.profile, &state.film.profile, &state.print_options.print_media.profile}) {
      // Checks the read first, then fills the folders with another text for the check of the
      // writer below.
      EXPECT_EQ(reference->cache_dir_path + reference->storage_dir_path, "");
      reference->cache_dir_path = reference->storage_dir_path = "/home";
    }
    EXPECT_THAT(written_text(preset), testing::Not(HasSubstr("/home")));
  }
}

TEST(PresetFile, ADamagedFileIsAnErrorAndChangesNothing) {
  const std::string whole = reference_document().dump();
  std::string nested_objects;
  // Both nested texts are deep enough to exhaust the stack of a reader that recurses without a
  // limit. The objects are never closed, while the arrays are well formed.
  for (int level = 0; level < 300'000; ++level) nested_objects += "{\"a\":";
  const std::string nested_arrays = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  // Changes a caption and a flag and then drops a required key, so values passed on before the
  // failure was found would show in the entry.
  Json fails_late = reference_document();
  fails_late["preset"]["caption"] = "changed";
  fails_late["preset"]["state"]["enabled"] = false;
  fails_late["preset"].erase("print");

  // The text with the zero byte needs its explicit length; without it the string would end before
  // that byte and repeat the empty case.
  for (const std::string& text :
       {std::string(), std::string("{}"), std::string("[]"), std::string("7"), std::string("\0\xff", 2),
        whole.substr(0, whole.size() / 2), whole + "}", nested_objects, nested_arrays, fails_late.dump()}) {
    // Cut short, since some of these texts are millions of characters long.
    SCOPED_TRACE(text.substr(0, 40));
    const std::string path = file_with(text);
    const auto preset = impl::read_preset_file(path);
    ASSERT_FALSE(preset);
    EXPECT_EQ(preset.error().code(), 604);

    PresetEntry entry;
    EXPECT_FALSE(readPresetFile(entry, path));
    EXPECT_EQ(entry.caption, "");
    EXPECT_TRUE(entry.record.state.enabled);
  }
}

TEST(PresetFile, SurvivesNumbersBeyondTheRangeOfADouble) {
  const std::string whole = reference_document().dump();
  const std::string zeros(400, '0');
  // The values lie beyond what a double can hold, roughly 5e-324 to 1.8e308, or pass through such
  // numbers on the way: a 1 with 400 zeros and e-400 is just 1. One exponent is a step below the
  // smallest 32-bit integer.
  for (const std::string& number : std::vector<std::string>{
           "1e-400", "1e-99999", "1e-2147483649", "1e400", "0." + zeros + "1", "1" + zeros, "1." + zeros + "1e-330",
           "123456789012345678901234567890e-360", "1" + zeros + "e-400", "9" + zeros + "e300"}) {
    SCOPED_TRACE(number);
    // Cuts off the closing brace to append one more key, which the reader does not know.
    const auto preset =
        impl::read_preset_file(file_with(whole.substr(0, whole.size() - 1) + ",\"extra\":" + number + "}"));
    // Accepting and refusing the number are both fine, but a refusal must carry the code of a
    // damaged file.
    EXPECT_TRUE(preset || preset.error().code() == 604);
  }
}

TEST(PresetFile, TellsWhichFileCouldNotBeOpenedOrCreated) {
  // The folder `missing` is never made, so opening and creating both fail, with the same code but
  // different messages.
  const std::string path = make_folder() + "/missing/preset.vlpreset";
  const Error reading = impl::read_preset_file(path).error();
  EXPECT_EQ(reading.code(), 400);
  EXPECT_EQ(reading.message(), "Preset file " + path + " could not be opened");
  const Error writing = impl::write_preset_file(std::make_shared<impl::PresetImpl>(), path);
  EXPECT_EQ(writing.code(), 400);
  EXPECT_EQ(writing.message(), "Preset file " + path + " could not be created");
}

TEST(PresetFile, AFailedWriteKeepsTheOldFile) {
  const std::string path = file_with("old");
  {
    // The block limits the full disk to the write; the file is read back after it ends.
    const FullDisk full(100);
    EXPECT_FALSE(writePresetFile({}, path));
  }
  EXPECT_EQ(read_file(path).value(), "old");
}

}  // namespace
}  // namespace velantor::test
