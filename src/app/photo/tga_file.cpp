#include "app/photo/tga_file.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view tga_footer("TRUEVISION-XFILE.\0", 18);
constexpr std::size_t header_size = 18;

enum Type : std::uint8_t { none = 0, mapped = 1, true_colour = 2, grey = 3, runs = 8 };

struct Header {
  std::uint8_t idLength;  ///< Bytes of the ID field, which follows the header.
  std::uint8_t mapType;   ///< 1 where a colour map follows the ID field.
  std::uint8_t type;      ///< `Type`, with `runs` for the run-length coded kinds.
  std::uint8_t depth;     ///< Bits a pixel.
  /// Bits 0 to 3 those of alpha, 4 rows right to left, 5 top row first, 6 and 7 interleaving.
  std::uint8_t descriptor;
  bool footer;
};

enum class Reading { unread, misread };

struct Kind {
  bool (*is)(const Header&);
  Reading reading;
  std::string_view what;  ///< In words for the user.
};

/// The kinds of TGA file that Qt's reader cannot read, then those that it reads as another picture, by the first that
/// a file is of. It reads uncompressed true colour of 16, 24 and 32 bits, from the bottom row up or the top row down,
/// where the file ends in the footer; it takes the first bytes after the header for pixels, reads each row left to
/// right and 16 bits as they are, not widened to 8 bits a channel. ImageMagick, Pillow and gdk-pixbuf read these
/// kinds as the format lays them out, but for 15 bits (not Pillow, nor gdk-pixbuf), an unused colour map (not Pillow,
/// nor ImageMagick) and interleaved rows, which only gdk-pixbuf heeds, and refuses.
constexpr Kind kinds[] = {
    {[](const Header& h) { return h.type == none; }, Reading::unread, "it holds no picture"},
    {[](const Header& h) { return (h.type & ~runs) == mapped; }, Reading::unread,
     "its pixels are indexes into a colour map"},
    {[](const Header& h) { return (h.type & ~runs) == grey; }, Reading::unread, "its pixels are grey"},
    {[](const Header& h) { return h.type == (true_colour | runs); }, Reading::unread, "its pixels are stored in runs"},
    {[](const Header& h) { return h.depth == 15; }, Reading::unread, "its pixels are of 15 bits"},
    {[](const Header& h) { return !h.footer; }, Reading::unread,
     "it does not end in the footer of the format's second version, without which the decoder does not read it"},
    {[](const Header& h) { return h.depth == 16; }, Reading::misread, "its pixels are of 16 bits"},
    {[](const Header& h) { return h.idLength > 0; }, Reading::misread, "an ID field stands in front of its pixels"},
    {[](const Header& h) { return h.mapType != 0; }, Reading::misread,
     "a colour map, which its pixels do not use, stands in front of them"},
    {[](const Header& h) { return (h.descriptor & 0x10) != 0; }, Reading::misread, "its rows are stored right to left"},
    {[](const Header& h) { return (h.descriptor & 0xc0) != 0; }, Reading::misread, "its rows are stored interleaved"},
};

/// Where the header is one that the format allows; otherwise Qt's reader, or none, is left to judge the file.
bool plausible(const Header& header) {
  constexpr std::uint8_t types[] = {none, mapped, true_colour, grey, mapped | runs, true_colour | runs, grey | runs};
  constexpr std::uint8_t depths[] = {8, 15, 16, 24, 32};
  return header.mapType <= 1 && std::ranges::find(types, header.type) != std::end(types) &&
         (header.type == none || std::ranges::find(depths, header.depth) != std::end(depths));
}

}  // namespace

std::string tgaRefusal(std::string_view file, bool named) {
  const bool footer = file.ends_with(tga_footer);
  if ((!footer && !named) || file.size() < header_size) return {};
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(file[at]); };
  const Header header{byte(0), byte(1), byte(2), byte(16), byte(17), footer};
  if (!plausible(header) || qFromLittleEndian<std::uint16_t>(&file[12]) == 0 ||
      qFromLittleEndian<std::uint16_t>(&file[14]) == 0) {
    return {};
  }
  const auto kind = std::ranges::find_if(kinds, [&](const Kind& k) { return k.is(header); });
  if (kind == std::end(kinds)) return {};
  const std::string what(kind->what);
  return kind->reading == Reading::unread ? "Velantor cannot read this kind of TGA file (" + what + ")."
                                          : "Velantor cannot read this kind of TGA file exactly (" + what +
                                                "), and would show another picture than the file holds.";
}
