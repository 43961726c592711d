#include "app/photo/xbm_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/photo/file_format.h"

namespace {

enum class Part { width, height, hot_spot, bytes };

/// The names that an XBM file gives its parts, after the picture's own name, which is the same in each. Each stands
/// once; a file with another name is not read, as Qt's decoder would take it for a size.
constexpr std::pair<std::string_view, Part> xbm_parts[] = {
    {"_width", Part::width},    {"_height", Part::height},
    {"_x_hot", Part::hot_spot},                          // where a cursor points, which the picture does not need
    {"_y_hot", Part::hot_spot}, {"_bits", Part::bytes},  // the array, of char or unsigned char
};

/// The tokens of C, over white space and comments.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ >= text_.size(); }
  std::string_view rest() const { return text_.substr(std::min(at_, text_.size())); }

  /// Passes over white space and comments; within the line only, where `lines` is false, as a define ends with it. A
  /// comment that the file ends in takes it to the end.
  void skip(bool lines = true) {
    while (!atEnd()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || (lines && c == '\n')) {
        ++at_;
      } else if (text_.substr(at_).starts_with("/*")) {
        at_ = std::min(text_.find("*/", at_ + 2), text_.size() - 2) + 2;
      } else {
        return;
      }
    }
  }

  bool take(std::string_view word) {
    if (!text_.substr(at_).starts_with(word)) return false;
    at_ += word.size();
    return true;
  }

  bool endOfLine() { return atEnd() || take("\n"); }

  /// A name, which the format's readers take up to white space, so that it may hold characters that C's identifiers
  /// do not, such as the hyphens of the file's name; up to a bracket, as it stands before one in the array's
  /// declaration. Empty where none stands.
  std::string_view name() {
    constexpr std::string_view punctuation = "[]{}=,;\"'";
    const std::size_t start = at_;
    while (!atEnd() && std::isgraph(byte(text_[at_])) && punctuation.find(text_[at_]) == std::string_view::npos &&
           !rest().starts_with("/*") && (at_ > start || !std::isdigit(byte(text_[at_])))) {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  /// A decimal number, which a size is; none for another, or for one far larger than any picture.
  std::optional<std::uint64_t> decimal() {
    constexpr std::size_t most_digits = 12;
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (!atEnd() && std::isdigit(byte(text_[at_])) && at_ - start < most_digits) {
      value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
    }
    if (at_ == start || (!atEnd() && identifier(text_[at_]))) return std::nullopt;
    return value;
  }

  /// A byte in hexadecimal, such as 0x5a or 0x5; none for anything else, such as a decimal number.
  std::optional<std::uint8_t> hexByte() {
    if (!take("0x") && !take("0X")) return std::nullopt;
    unsigned value = 0;
    int digits = 0;
    for (; !atEnd() && std::isxdigit(byte(text_[at_])) && digits < 2; ++at_, ++digits) {
      const char c = static_cast<char>(std::tolower(byte(text_[at_])));
      value = value * 16 + static_cast<unsigned>(std::isdigit(byte(c)) ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0 || (!atEnd() && identifier(text_[at_]))) return std::nullopt;
    return static_cast<std::uint8_t>(value);
  }

 private:
  static unsigned char byte(char c) { return static_cast<unsigned char>(c); }
  static bool identifier(char c) { return std::isalnum(byte(c)) || c == '_'; }

  std::string_view text_;
  std::size_t at_ = 0;
};

XbmReading incomplete() { return {XbmReading::Outcome::incomplete, {}, {}}; }
XbmReading unclear(std::string doubt) { return {XbmReading::Outcome::unclear, {}, std::move(doubt)}; }

}  // namespace

bool isXbmFile(std::string_view file) {
  if (formatName(file) == "XBM") return true;
  // Qt's reader does not know one whose names hold other characters than C's identifiers.
  Tokens tokens(file);
  tokens.skip();
  if (!tokens.take("#")) return false;
  tokens.skip(false);
  if (!tokens.take("define")) return false;
  tokens.skip(false);
  const std::string_view name = tokens.name();
  return std::ranges::any_of(xbm_parts, [&](const auto& part) { return name.ends_with(part.first); });
}

XbmReading readXbm(std::string_view file) {
  Tokens tokens(file);
  std::optional<std::string_view> picture;  // Its name, with which each part's begins.
  std::vector<std::string_view> named;      // The parts' names, each once.
  std::optional<std::uint64_t> width, height;
  // The part that a name stands for, or none for one that is not as the format names them.
  const auto partOf = [&](std::string_view name) -> std::optional<Part> {
    for (const auto& [suffix, part] : xbm_parts) {
      if (!name.ends_with(suffix)) continue;
      const std::string_view own = name.substr(0, name.size() - suffix.size());
      if (picture.value_or(own) != own) return std::nullopt;
      picture = own;
      if (std::ranges::find(named, suffix) != named.end()) return std::nullopt;
      named.push_back(suffix);
      return part;
    }
    return std::nullopt;
  };

  tokens.skip();
  while (tokens.take("#")) {
    tokens.skip(false);
    if (!tokens.take("define")) return unclear("it holds a line of C other than a define");
    tokens.skip(false);
    const std::string_view name = tokens.name();
    tokens.skip(false);
    const auto value = tokens.decimal();
    tokens.skip(false);
    if (tokens.atEnd()) return incomplete();
    const auto part = partOf(name);
    if (!part || *part == Part::bytes || !tokens.endOfLine()) {
      return unclear("it defines \"" + std::string(name) + "\" besides the sizes of one picture, or twice");
    }
    if (!value) return unclear("it defines \"" + std::string(name) + "\" as other than a decimal number");
    if (*part == Part::width) width = value;
    if (*part == Part::height) height = value;
    tokens.skip();
  }
  if (tokens.atEnd()) return incomplete();
  if (!width || !height) return unclear("it does not define both its width and its height");
  if (*width == 0 || *height == 0 || !std::in_range<int>(*width) || !std::in_range<int>(*height)) {
    return unclear("its size is no size of a picture");
  }

  // static char NAME_bits[] = {, or unsigned char.
  bool declared = tokens.take("static");
  tokens.skip();
  if (tokens.take("unsigned")) tokens.skip();
  declared = declared && tokens.take("char");
  tokens.skip();
  declared = declared && partOf(tokens.name()) == Part::bytes;
  for (const std::string_view word : {"[", "]", "=", "{"}) {
    tokens.skip();
    declared = declared && tokens.take(word);
  }
  // A file that ends before its values do may end within one.
  if (tokens.rest().find('}') == std::string_view::npos) return incomplete();
  if (!declared) return unclear("its values are not declared as an array of bytes of the picture that it defines");

  const std::uint64_t rowBytes = (*width + 7) / 8, needed = rowBytes * *height;
  const std::string size = std::to_string(*width) + " x " + std::to_string(*height);
  std::vector<std::uint8_t> bytes;
  for (bool closed = false; !closed;) {
    tokens.skip();
    if (tokens.atEnd()) return incomplete();
    if (tokens.take("}")) break;  // After a comma, as C allows.
    const auto value = tokens.hexByte();
    if (tokens.atEnd()) return incomplete();
    if (!value) return unclear("its values are not all bytes in hexadecimal");
    if (bytes.size() == needed) return unclear("it holds more values than its " + size + " pixels take");
    bytes.push_back(*value);
    tokens.skip();
    closed = tokens.take("}");
    if (!closed && !tokens.take(",")) return tokens.atEnd() ? incomplete() : unclear("its values are not a list");
  }
  if (bytes.size() < needed) return incomplete();
  tokens.skip();
  const bool ended = tokens.take(";");
  tokens.skip();
  if (!ended || !tokens.atEnd()) return unclear("more than its values follows them");

  QImage image(static_cast<int>(*width), static_cast<int>(*height), QImage::Format_MonoLSB);
  if (image.isNull()) return unclear("its picture does not fit in memory");
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < image.height(); ++y) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes, image.scanLine(y));
  }
  return {XbmReading::Outcome::read, std::move(image), {}};
}
