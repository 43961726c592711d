#include "app/photo/pam_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

enum class Reading { right, swapped, misread, unread };

struct Kind {
  std::string_view tuples;  ///< The header's TUPLTYPE.
  std::uint32_t depth;      ///< Samples a tuple, which is a pixel.
  Reading reading;
  std::string_view what = {};  ///< In words for the user.
};

/// The tuple types of the format, as OpenCV's decoder reads them where their samples run to 255 or 65535, measured
/// against ImageMagick's. Of the others, it scales samples of another range wrongly, makes black and white all black,
/// and reads a tuple of alpha as if it were a pixel of its own.
constexpr Kind kinds[] = {
    {"GRAYSCALE", 1, Reading::right},
    {"RGB", 3, Reading::swapped},
    {"BLACKANDWHITE", 1, Reading::misread, "its pixels are black and white"},
    {"GRAYSCALE_ALPHA", 2, Reading::misread, "its pixels are grey, with alpha"},
    {"RGB_ALPHA", 4, Reading::misread, "its pixels are RGB, with alpha"},
    {"BLACKANDWHITE_ALPHA", 2, Reading::unread, "its pixels are black and white, with alpha"},
    {"CMYK", 4, Reading::unread, "its pixels are CMYK"},
    {"CMYK_ALPHA", 5, Reading::unread, "its pixels are CMYK, with alpha"},
};
constexpr std::uint32_t full_ranges[] = {255, 65535};

struct Header {
  std::uint32_t width = 0, height = 0, depth = 0, maxval = 0;
  std::string tuples;  ///< The words of all TUPLTYPE lines, as the format joins them.
};

/// Its lines up to ENDHDR, each a word and a value; none where one is not.
std::optional<Header> header(std::string_view file) {
  Header header;
  std::size_t at = file.find('\n');
  while (at != std::string_view::npos && at + 1 < file.size()) {
    const std::size_t end = std::min(file.find('\n', at + 1), file.size());
    std::string_view line = file.substr(at + 1, end - at - 1);
    at = end < file.size() ? end : std::string_view::npos;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.starts_with('#')) continue;
    if (line == "ENDHDR") return header;
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? "" : line.substr(line.find_first_not_of(" \t", space));
    const auto number = [&](std::uint32_t& into) {
      return std::from_chars(value.data(), value.data() + value.size(), into).ec == std::errc();
    };
    if (word == "TUPLTYPE") {
      header.tuples += (header.tuples.empty() ? "" : " ") + std::string(value);
    } else if ((word == "WIDTH" && !number(header.width)) || (word == "HEIGHT" && !number(header.height)) ||
               (word == "DEPTH" && !number(header.depth)) || (word == "MAXVAL" && !number(header.maxval))) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

bool isPamFile(std::string_view file) { return file.starts_with("P7\n") || file.starts_with("P7\r\n"); }

std::optional<std::pair<std::uint32_t, std::uint32_t>> pamSize(std::string_view file) {
  const auto stated = isPamFile(file) ? header(file) : std::nullopt;
  if (!stated) return std::nullopt;
  return std::pair(stated->width, stated->height);
}

PamDecoding pamDecoding(std::string_view file) {
  const auto stated = isPamFile(file) ? header(file) : std::nullopt;
  if (!stated) return {};
  const auto refused = [](Reading reading, const std::string& what) {
    return PamDecoding{reading == Reading::unread ? "Velantor cannot read this kind of PAM file (" + what + ")."
                                                  : "Velantor cannot read this kind of PAM file exactly (" + what +
                                                        "), and would show another picture than the file holds."};
  };
  if (stated->tuples.empty()) return refused(Reading::unread, "its header does not say what its samples are");
  const auto kind = std::ranges::find(kinds, stated->tuples, &Kind::tuples);
  if (kind == std::end(kinds)) {
    return refused(Reading::unread,
                   "its samples are of a kind that Velantor does not know, \"" + stated->tuples + "\"");
  }
  if (kind->depth != stated->depth) {
    return refused(Reading::misread, "its pixels of " + stated->tuples + " hold " + std::to_string(stated->depth) +
                                         " samples, not " + std::to_string(kind->depth));
  }
  if (kind->reading == Reading::misread || kind->reading == Reading::unread) {
    return refused(kind->reading, std::string(kind->what));
  }
  if (std::ranges::find(full_ranges, stated->maxval) == std::end(full_ranges)) {
    return refused(Reading::misread, "its samples run from 0 to " + std::to_string(stated->maxval));
  }
  return {{}, kind->reading == Reading::swapped};
}
