#pragma once

// The only way to include cereal. It must come before anything else that includes RapidJSON, whose failed checks
// would otherwise abort the process instead of throwing `cereal::Exception`.

// The recursive parser would overflow the stack on a deeply nested document. Full precision stays off: RapidJSON 1.1
// crashes in it on a number with hundreds of zeros, and a float reads back exactly without it.
// Debian's cereal uses the system's RapidJSON and its macros; elsewhere it carries a copy with prefixed ones.
#define RAPIDJSON_PARSE_DEFAULT_FLAGS (kParseIterativeFlag | kParseNanAndInfFlag)
#define CEREAL_RAPIDJSON_PARSE_DEFAULT_FLAGS RAPIDJSON_PARSE_DEFAULT_FLAGS

#include <cereal/archives/json.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>
#include <string>

#include "base/error.h"

namespace velantor::json {

/// Loads `value` from the first member of the document's root, whatever its name. A failure carries the archive's
/// message, and leaves `value` as far as it was read.
template <class T>
Error load(const std::string& document, T& value) {
  try {
    std::istringstream stream(document);
    cereal::JSONInputArchive archive(stream);
    archive(value);
    return Error();
  } catch (const cereal::Exception& exception) {
    return Error(ErrorCode::parse, exception.what());
  }
}

/// The document whose root has `value` as its one member.
template <class T>
std::string save(const char* name, const T& value) {
  std::ostringstream stream;
  {
    cereal::JSONOutputArchive archive(stream);  // Closes the root when it is destroyed.
    archive(cereal::make_nvp(name, value));
  }
  return std::move(stream).str();
}

}  // namespace velantor::json
