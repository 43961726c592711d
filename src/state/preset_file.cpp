/*
 * Turns presets into JSON documents and back by way of PresetImpl, which mirrors the current form.
 * Reading tries that form first and, on any failure, the older form of LegacyPreset; the entry is
 * changed only once a document has been read in full. Writing finishes the document in memory
 * before the file is replaced. Both ways empty the cache and storage folders of the profile
 * references.
 */
#include "state/preset_file.h"

#include <ostream>

#include "base/files.h"
#include "state/record_json.h"

// Writing uses these numbers, while reading hands serialize the number found in the document.
CEREAL_CLASS_VERSION(velantor::Preset::Profile, 1)
CEREAL_CLASS_VERSION(velantor::impl::PresetImpl, 3)

using cereal::make_nvp;

namespace velantor {

template <class Archive>
void serialize(Archive& archive, Preset::Profile& profile, std::uint32_t version) {
  if (version >= 1) archive(make_nvp("caption", profile.caption));
}

namespace impl {

template <class Archive>
void serialize(Archive& archive, PresetImpl& preset, std::uint32_t version) {
  archive(make_nvp("caption", preset.caption), make_nvp("creator", preset.creator), make_nvp("time", preset.time),
          make_nvp("state", preset.state));
  // Versions 1 and 2 hold the two captions as plain strings; from version 3 on they stand inside
  // the film and print objects. Writing uses version 3, so this branch only ever reads.
  if (version == 1 || version == 2) {
    archive(make_nvp("film profile caption", preset.film.caption),
            make_nvp("print profile caption", preset.print.caption));
  }
  if (version >= 2) archive(make_nvp("image", preset.image));
  if (version >= 3) archive(make_nvp("film", preset.film), make_nvp("print", preset.print));
}

Expected<std::shared_ptr<PresetImpl>> read_preset_file(const std::string& path) {
  const auto document = read_file(path);
  if (!document) return failure(ErrorCode::io, "Preset file " + path + " could not be opened");

  auto preset = std::make_shared<PresetImpl>();
  if (auto error = json::load(*document, *preset)) return tl::unexpected(std::move(error));
  // A preset must not choose which files are read and where caches are written.
  preset->state.clearProfileFolders();
  return preset;
}

void write_preset_json(std::ostream& stream, const PresetImpl& preset) {
  // Works on a copy, so that the caller's preset keeps its folders.
  PresetImpl portable = preset;
  portable.state.clearProfileFolders();
  stream << json::save("preset", portable) << std::flush;
}

Error write_preset_file(const std::shared_ptr<PresetImpl>& preset, const std::string& path) {
  std::ostringstream document;
  try {
    write_preset_json(document, *preset);
  } catch (const cereal::Exception& exception) {
    return Error(ErrorCode::io, exception.what());
  }
  if (replace_file(path, document.view())) return Error(ErrorCode::io, "Preset file " + path + " could not be created");
  return Error();
}

}  // namespace impl
}  // namespace velantor

namespace {

/// The older document, which has two forms: with and without the print.
struct LegacyPreset {
  bool has_print = false;
  std::string caption;
  StateRecord record;

  void load(cereal::JSONInputArchive& archive) {
    archive(make_nvp("preset caption", caption));
    // The values of these switches are dropped, yet each key must be present, as a missing one
    // fails the load.
    for (const char* section : {"source", "film profile", "push pull", "expand", "print", "color head", "film grain",
                                "halation", "vignette"}) {
      bool discarded = false;
      archive(make_nvp(section, discarded));
    }
    archive(make_nvp("state", record.state));
    record.state.clearProfileFolders();
    if (has_print) archive(make_nvp("print profile", record.captions.print_caption));
  }
};

bool readLegacyPresetFile(PresetEntry& entry, const std::string& path) {
  const auto document = velantor::read_file(path);
  if (!document) return false;

  // The form with the print comes first, because the other would also accept such a document and
  // lose the print caption. Each try starts from a fresh LegacyPreset, so nothing of a failed one
  // remains.
  for (const bool has_print : {true, false}) {
    LegacyPreset preset{has_print};
    if (velantor::json::load(*document, preset)) continue;
    // Replaces the whole record, flags and captions included; creator and time keep what the entry
    // held.
    entry.record = preset.record;
    entry.caption = preset.caption;
    return true;
  }
  return false;
}

}  // namespace

bool readPresetFile(PresetEntry& entry, const std::string& path) {
  const auto result = velantor::impl::read_preset_file(path);
  if (!result) return readLegacyPresetFile(entry, path);

  const velantor::impl::PresetImpl& preset = **result;
  entry.record.state = preset.state;
  entry.record.captions.film_caption = preset.film.caption;
  entry.record.captions.print_caption = preset.print.caption;
  entry.caption = preset.caption;
  entry.creator = preset.creator;
  entry.time = preset.time;
  return true;
}

bool writePresetFile(const PresetEntry& entry, const std::string& path) {
  const auto preset = std::make_shared<velantor::impl::PresetImpl>();
  preset->caption = entry.caption;
  preset->creator = entry.creator;
  preset->time = entry.time;
  preset->film.caption = entry.record.captions.film_caption;
  preset->print.caption = entry.record.captions.print_caption;
  preset->state = entry.record.state;
  // The returned Error counts as true when writing failed, hence the negation.
  return !velantor::impl::write_preset_file(preset, path);
}
