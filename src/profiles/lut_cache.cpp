/*
 * Stands between a profile file and its decoded LUTs, with a JSON record of the version found
 * sound and a sealed file of pixels for each LUT. `check` and `load` both begin with the
 * fingerprint, which also refuses places outside the user's storage, and pass it to an `Entry`
 * that accepts only cache files carrying the same one. The record is enough for `check`, whereas
 * `load` needs the pixels too; either falls back to the profile file itself.
 */
#include "profiles/lut_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/files.h"
#include "base/hash.h"
#include "profiles/profile_file.h"
#include "profiles/secret_box.h"

namespace velantor {
namespace {

// 512 x 512 pixels of three 16-bit values make 1,572,864 bytes.
constexpr std::size_t lut_bytes = SquareLut::side * SquareLut::side * sizeof(SquareLut::Pixel);

}  // namespace

/// The cache files of one version of one profile file.
class LutCache::Entry {
 public:
  // The file names come from a hash of the path below the storage folder, so they do not depend on
  // where that folder lies. Cutting off the front relies on `fingerprint` having accepted the path
  // first; `substr` throws if the path is shorter than the folder.
  Entry(const LutCache& cache, std::string path, std::string fingerprint)
      : cache_(cache),
        path_(std::move(path)),
        fingerprint_(std::move(fingerprint)),
        stem_(cache.folder_ + "/" + std::to_string(fnv1a(path_.substr(cache.user_.get_storage_dir().size())))) {}

  /// The number of LUTs, if this version has been found sound.
  std::optional<std::size_t> known_lut_count() const {
    // A missing file is parsed as empty text. With exceptions turned off that gives a discarded
    // value, which equals none of the candidates.
    const auto meta = nlohmann::json::parse(read_file(meta_path()).value_or(""), nullptr, false);
    for (std::size_t count = 1; count <= ProfileFile::max_lut_count; ++count) {
      // Comparing whole objects means that a record with another fingerprint, a surplus field or a
      // count out of range matches nothing.
      if (meta == meta_for(count)) return count;
    }
    return std::nullopt;
  }

  /// Reads the profile file itself and notes the verdict.
  Expected<std::vector<SquareLut>> read_profile() const {
    auto profile = read_profile_file(path_, cache_.key_);
    if (!profile) {
      // Otherwise an old record could go on vouching for a file that no longer reads.
      QFile::remove(QString::fromStdString(meta_path()));
      return tl::unexpected(profile.error());
    }
    // An empty optional differs from every number, so a missing or stale record is written too,
    // and a correct one is left alone.
    if (known_lut_count() != profile->luts.size()) write(meta_path(), meta_for(profile->luts.size()).dump(2));
    return std::move(profile->luts);
  }

  std::optional<std::vector<SquareLut>> read_luts() const {
    const auto count = known_lut_count();
    if (!count) return std::nullopt;
    std::vector<SquareLut> luts(*count);
    for (std::size_t index = 0; index < luts.size(); ++index) {
      const std::string label = label_of(index);
      const auto bytes = read_file(lut_path(index)).and_then([&](const std::string& sealed) {
        return secret_box::open(sealed, cache_.key_);
      });
      // The exact size is checked before the copy, which takes `lut_bytes` without looking. One
      // bad LUT rejects the whole set, so old and new ones are never mixed.
      if (!bytes || bytes->size() != label.size() + lut_bytes || !bytes->starts_with(label)) return std::nullopt;
      std::memcpy(luts[index].pixels.data(), bytes->data() + label.size(), lut_bytes);
    }
    return luts;
  }

  void write_luts(const std::vector<SquareLut>& luts) const {
    for (std::size_t index = 0; index < luts.size(); ++index) {
      const auto* pixels = reinterpret_cast<const char*>(luts[index].pixels.data());
      write(lut_path(index), secret_box::seal(label_of(index).append(pixels, lut_bytes), cache_.key_));
    }
  }

 private:
  std::string meta_path() const { return stem_ + ".meta"; }
  std::string lut_path(std::size_t index) const { return stem_ + "." + std::to_string(index) + ".clut"; }
  nlohmann::json meta_for(std::size_t lut_count) const { return {{"fingerprint", fingerprint_}, {"luts", lut_count}}; }

  /// Sealed with the pixels, so that no LUT passes for that of another place, version or profile.
  std::string label_of(std::size_t index) const {
    // With a hash of 42, the second LUT gets "42.1.clut", a blank, the fingerprint and a line
    // break. The cache folder is left out.
    return lut_path(index).substr(cache_.folder_.size() + 1) + " " + fingerprint_ + "\n";
  }

  /// A cache that cannot be written only costs time.
  void write(const std::string& path, std::string_view bytes) const {
    QDir().mkpath(QString::fromStdString(cache_.folder_));
    if (const Error error = replace_file(path, bytes)) diagnostic_log("%s", error.message().c_str());
  }

  // Borrowed, so an entry must not outlive the cache; `check` and `load` keep theirs as locals.
  const LutCache& cache_;
  std::string path_;
  std::string fingerprint_;
  std::string stem_;
};

LutCache::LutCache(platform::User user, std::string folder, LutKey key)
    : user_(std::move(user)), folder_(std::move(folder)), key_(std::move(key)) {}

Expected<std::string> LutCache::fingerprint(const std::string& path) const {
  // The cache folder is tested along with the profile, as it is written to as well.
  for (const std::string& place : {path, folder_}) {
    if (!user_.contains(place)) return failure(ErrorCode::permission, "\"" + place + "\" is outside the film library");
  }
  const QFileInfo file(QString::fromStdString(path));
  if (!file.isFile() || !file.isReadable()) return failure(ErrorCode::not_found, path + ": No such file");
  // A file of 1000 bytes, changed at millisecond 5000, under key id 7 gives "1000-5000-7".
  return std::to_string(file.size()) + "-" + std::to_string(file.lastModified().toMSecsSinceEpoch()) + "-" +
         std::to_string(secret_box::key_id(key_));
}

Error LutCache::check(const std::string& path, std::size_t lut_count) const {
  const auto version = fingerprint(path);
  if (!version) return version.error();
  const Entry entry(*this, path, *version);

  auto count = entry.known_lut_count();
  if (!count) {
    const auto luts = entry.read_profile();
    if (!luts) return luts.error();
    count = luts->size();
  }
  // A profile with one LUT passes for a `lut_count` of 1 and fails for 3.
  return *count >= lut_count ? Error() : Error(ErrorCode::not_supported, path + ": Too few LUTs");
}

Expected<std::vector<SquareLut>> LutCache::load(const std::string& path) const {
  const auto version = fingerprint(path);
  if (!version) return tl::unexpected(version.error());
  const Entry entry(*this, path, *version);

  if (auto cached = entry.read_luts()) return std::move(*cached);
  auto luts = entry.read_profile();
  // The record was already written by `read_profile`. If the pixels do not follow, the next `load`
  // misses them and reads the profile again.
  if (luts) entry.write_luts(*luts);
  return luts;
}

}  // namespace velantor
