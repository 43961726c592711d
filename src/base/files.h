#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

// Paths are UTF-8 with "/".
namespace velantor {

/// The bytes of a regular file.
Expected<std::string> read_file(const std::string& path);

/// Makes `bytes` the content of the file in one step: whatever fails, and whenever the process is killed, the file is
/// either the old or the new one, whole. Keeps its permissions and follows a symbolic link. Everything that the
/// system stores is written through this function.
Error replace_file(const std::string& path, std::string_view bytes);

}  // namespace velantor
