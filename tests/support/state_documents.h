#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "state/preset_file.h"

namespace velantor::test {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

inline constexpr char version_key[] = "cereal_class_version";

/// The preset document of a newly constructed state, written out by hand.
Json reference_document();

/// A new file with this content.
std::string file_with(const std::string& text);

Expected<std::shared_ptr<impl::PresetImpl>> read_document(const Json& document);
std::string written_text(const impl::PresetImpl& preset);

void erase(Json& document, const Pointer& key);

}  // namespace velantor::test
