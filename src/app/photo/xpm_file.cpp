#include "app/photo/xpm_file.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace {

/// The keys that a colour of an XPM file gives its values by: a colour for colour screens, for grey ones, for grey
/// ones of four levels and for black and white ones, and a symbolic name, which is none. Qt's reader takes the first
/// of c, g, g4 and m that a colour has; each is held to what X11 makes of it.
constexpr std::pair<std::string_view, bool> xpm_keys[] = {
    {"c", true}, {"g", true}, {"g4", true}, {"m", true}, {"s", false}};

/// The forms of a colour in X11, and what Qt's reader makes of the others:
/// - "None", in any case, is transparent;
/// - "#" and 3, 6, 9 or 12 hexadecimal digits are a colour of 4, 8, 12 or 16 bits a channel; of other lengths, and
///   with other characters, Qt's reader makes up a colour;
/// - any other value is the name of a colour, in any case and with or without spaces between its words. Qt's reader
///   knows the names of X11, and makes one that it does not know black, as it does those of X11's black.
constexpr std::size_t hex_lengths[] = {3, 6, 9, 12};
constexpr std::string_view names_of_black[] = {"black", "gray0", "grey0"};

/// The strings of an XPM file, each in quotes, as its decoder reads them: from one quote to the next, wherever they
/// stand, also in what C would take for a comment. One that the file ends in does not count; the decoder fails on it.
std::vector<std::string_view> xpmStrings(std::string_view file) {
  std::vector<std::string_view> strings;
  for (std::size_t at = file.find('"'); at != std::string_view::npos; at = file.find('"', at + 1)) {
    const std::size_t end = file.find('"', at + 1);
    if (end == std::string_view::npos) break;
    strings.push_back(file.substr(at + 1, end - at - 1));
    at = end;
  }
  return strings;
}

/// What the first string states, where it is as the decoder takes it.
struct Header {
  long width, height, colours, characters;  ///< Characters a pixel.
};

std::optional<Header> header(std::string_view first) {
  constexpr long longest_side = 32767, most_colours = 64 * 64 * 64 * 64, most_characters = 15;  // The decoder's.
  const std::string values(first);
  const char* start = values.c_str();
  long stated[4] = {};
  for (long& value : stated) {
    char* end = nullptr;
    value = std::strtol(start, &end, 10);
    if (end == start) return std::nullopt;
    start = end;
  }
  const auto [width, height, colours, characters] = stated;
  if (width <= 0 || width > longest_side || height <= 0 || height > longest_side || colours <= 0 ||
      colours > most_colours || characters <= 0 || characters > most_characters) {
    return std::nullopt;
  }
  return Header{width, height, colours, characters};
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0; at < text.size();) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (at < text.size() && blank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !blank(text[at])) ++at;
    if (at > start) found.push_back(text.substr(start, at - start));
  }
  return found;
}

/// The name in lower case, without spaces, as X11 compares names.
std::string plainName(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    if (c != ' ' && c != '\t') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain;
}

bool isHexColour(std::string_view value) {
  const std::string_view digits = value.substr(1);
  return std::ranges::find(hex_lengths, digits.size()) != std::end(hex_lengths) &&
         std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

/// Of the names, those that Qt's reader does not know: each is decoded once, alone, as a pixel of a picture of them
/// all, and one that comes out black is unknown unless it is a name of black.
std::vector<std::string> unknownNames(const std::vector<std::string>& names) {
  constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int characters = 1;
  for (std::size_t keys = alphabet.size(); keys < names.size(); keys *= alphabet.size()) ++characters;
  const auto key = [&](std::size_t index) {
    std::string text;
    for (int i = 0; i < characters; ++i, index /= alphabet.size()) text += alphabet[index % alphabet.size()];
    return text;
  };
  QByteArray probe = "/* XPM */\nstatic char *names[] = {\n\"" + QByteArray::number(qsizetype(names.size())) + " 1 " +
                     QByteArray::number(qsizetype(names.size())) + " " + QByteArray::number(characters) + "\",\n";
  QByteArray row;
  for (std::size_t i = 0; i < names.size(); ++i) {
    probe += "\"" + QByteArray::fromStdString(key(i)) + " c " + QByteArray::fromStdString(names[i]) + "\",\n";
    row += QByteArray::fromStdString(key(i));
  }
  probe += "\"" + row + "\"};\n";
  QImage decoded;
  if (!decoded.loadFromData(probe, "XPM")) return names;
  std::vector<std::string> unknown;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool black = decoded.pixel(static_cast<int>(i), 0) == qRgb(0, 0, 0);
    if (black && std::ranges::find(names_of_black, plainName(names[i])) == std::end(names_of_black)) {
      unknown.push_back(names[i]);
    }
  }
  return unknown;
}

}  // namespace

bool isXpmFile(std::string_view file) { return file.starts_with("/* XPM"); }

bool xpmShorterThanItsPixels(std::string_view file) {
  const std::vector<std::string_view> strings = xpmStrings(file);
  const auto stated = strings.empty() ? std::nullopt : header(strings[0]);
  if (!stated) return false;  // The decoder refuses it.
  const auto rows = std::span(strings).subspan(std::min<std::size_t>(1 + stated->colours, strings.size()));
  if (rows.size() < static_cast<std::size_t>(stated->height)) return true;
  const auto pixels = static_cast<std::size_t>(stated->width * stated->characters);
  return std::ranges::any_of(rows.first(stated->height), [&](std::string_view row) { return row.size() < pixels; });
}

std::string xpmSymbolOnly(std::string_view file) {
  const std::vector<std::string_view> strings = xpmStrings(file);
  const auto stated = strings.empty() ? std::nullopt : header(strings[0]);
  if (!stated || strings.size() < static_cast<std::size_t>(1 + stated->colours)) return {};
  const auto characters = static_cast<std::size_t>(stated->characters);
  for (const std::string_view colour : std::span(strings).subspan(1, stated->colours)) {
    bool visual = false, inSymbol = false;
    std::string symbol;
    for (const std::string_view word : words(colour.substr(std::min(characters, colour.size())))) {
      const auto known = std::ranges::find(xpm_keys, word, &std::pair<std::string_view, bool>::first);
      if (known != std::end(xpm_keys)) {
        visual = visual || known->second;
        inSymbol = !known->second;
      } else if (inSymbol) {
        symbol += (symbol.empty() ? "" : " ") + std::string(word);
      }
    }
    if (!visual && !symbol.empty()) return symbol;
  }
  return {};
}

std::string xpmColourFlaw(std::string_view file) {
  const std::vector<std::string_view> strings = xpmStrings(file);
  const auto stated = strings.empty() ? std::nullopt : header(strings[0]);
  if (!stated || strings.size() < static_cast<std::size_t>(1 + stated->colours + stated->height)) return {};
  const auto characters = static_cast<std::size_t>(stated->characters);
  std::unordered_set<std::string_view> keys;
  std::vector<std::string> names;
  for (const std::string_view colour : std::span(strings).subspan(1, stated->colours)) {
    const std::string_view key = colour.substr(0, characters);
    if (!keys.insert(key).second) return "two colours have the same key, \"" + std::string(key) + "\"";
    // Each key is followed by its value, of one word or more.
    std::optional<bool> isColour;
    std::string value;
    const auto judge = [&]() -> std::string {
      if (!isColour || !*isColour) return {};
      if (value.empty()) return "a colour has no value";
      if (plainName(value) == "none") return {};
      if (value.starts_with('#')) return isHexColour(value) ? "" : "\"" + value + "\" is no colour";
      if (std::ranges::find(names, value) == names.end()) names.push_back(value);
      return {};
    };
    for (const std::string_view word : words(colour.substr(std::min(characters, colour.size())))) {
      const auto known = std::ranges::find(xpm_keys, word, &std::pair<std::string_view, bool>::first);
      if (known == std::end(xpm_keys)) {
        value += (value.empty() ? "" : " ") + std::string(word);
        continue;
      }
      if (std::string flaw = judge(); !flaw.empty()) return flaw;
      isColour = known->second;
      value.clear();
    }
    if (std::string flaw = judge(); !flaw.empty()) return flaw;
  }
  if (const auto unknown = unknownNames(names); !unknown.empty()) {
    return "the decoder does not know the colour \"" + unknown.front() + "\", and makes it black";
  }
  const auto pixels = static_cast<std::size_t>(stated->width);
  for (const std::string_view row : std::span(strings).subspan(1 + stated->colours, stated->height)) {
    for (std::size_t x = 0; x < pixels; ++x) {
      if (!keys.contains(row.substr(x * characters, characters))) return "a pixel names no colour";
    }
  }
  return {};
}
