#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "profiles/lut_key.h"
#include "profiles/square_lut.h"

namespace velantor {

/// The content of a profile file; docs/film-library.md describes the format.
struct ProfileFile {
  /// A film has LUTs for under, normal and over exposure, a print for a warm, a neutral and a cool white.
  static constexpr std::size_t film_lut_count = 3;
  static constexpr std::size_t max_lut_count = 4;

  std::string id;
  std::string caption;
  std::string group;
  std::vector<SquareLut> luts;

  bool operator==(const ProfileFile&) const = default;
};

/// Starts Exiv2's XMP parser. The two functions below do so themselves, but a program that also uses Exiv2 elsewhere
/// calls this before it has threads.
void prepare_profile_files();

/// Fails unless the file is whole, has between one and four LUTs of the right shape, and `key` opens them all.
Expected<ProfileFile> read_profile_file(const std::string& path, const LutKey& key);

Error write_profile_file(const std::string& path, const ProfileFile& profile, const LutKey& key);

}  // namespace velantor
