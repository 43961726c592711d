#include "app/photo/jpeg_scans.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/photo/jpeg_damage.h"
#include "app/photo/jpeg_segments.h"

namespace {

/// How the scans of a frame of each type code it. Frames of the types that libjpeg decodes none of, lossless and
/// hierarchical, are not judged, and the file does not open.
struct FrameKind {
  std::uint8_t marker;
  bool progressive;  ///< Its scans code bands of coefficients, a few bits at a time; else each codes whole components.
  bool arithmetic;   ///< Where its arithmetic-coded data ends, the decoder goes on with zeros, and says nothing.
  /// How it codes the pixels where libjpeg decodes none of them, in words that follow "holds its pixels"; null where
  /// it decodes them.
  const char* undecodable = nullptr;
};

constexpr FrameKind frame_kinds[] = {
    {0xc0, false, false},  // baseline
    {0xc1, false, false},  // extended
    {0xc2, true, false},   // progressive
    {0xc3, false, false, "in lossless coding"},
    {0xc5, false, false, "in hierarchical coding"},
    {0xc6, true, false, "in hierarchical coding"},
    {0xc7, false, false, "in hierarchical lossless coding"},
    {0xc9, false, true},  // arithmetic
    {0xca, true, true},   // progressive, arithmetic
    {0xcb, false, true, "in lossless coding"},
    {0xcd, false, true, "in hierarchical coding"},
    {0xce, true, true, "in hierarchical coding"},
    {0xcf, false, true, "in hierarchical lossless coding"},
};

/// libjpeg as Debian builds it decodes samples of 8 bits alone. JPEG has 12 bits too, which it does not decode; any
/// other precision, but up to 16 bits in lossless coding, is damage.
constexpr int extended_bits = 12;

bool isFrame(std::uint8_t marker) {
  constexpr std::uint8_t huffman_tables = 0xc4, reserved = 0xc8, arithmetic_conditioning = 0xcc;
  return marker >= 0xc0 && marker <= 0xcf && marker != huffman_tables && marker != reserved &&
         marker != arithmetic_conditioning;
}

constexpr int coefficient_count = 64;
constexpr int uncoded = -1;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

struct Component {
  std::uint8_t id = 0;
  int table = 0;
  std::uint64_t blocks = 0;
  bool latched = false;  ///< Whether its quantization table was taken, as the decoder does at its first scan.
  /// Of each coefficient, the lowest bit that the scans so far have coded: 0 once all are.
  std::array<int, coefficient_count> lowestBit{};
};

/// The coded data of a scan between two markers: the whole scan, or one restart interval.
struct Piece {
  std::size_t begin = 0, end = 0;
  bool markerFollows = false;
};

struct Scan {
  std::vector<std::size_t> components;  ///< Their places in the frame.
  int first = 0, last = 0;              ///< The band of coefficients, Ss to Se.
  int high = 0, low = 0;                ///< The bits, Ah and Al: a first pass where `high` is 0, else a refinement.
  std::vector<Piece> pieces;
};

struct Frame {
  const FrameKind* kind = nullptr;
  std::vector<Component> components;
  std::vector<Scan> scans;
  std::string lacking;  ///< What the walk found missing, in words.
};

using Table = std::array<std::uint16_t, coefficient_count>;

/// The tables that a quantization segment defines, by their number.
void readTables(std::string_view data, std::array<std::optional<Table>, 4>& tables) {
  for (std::size_t at = 0; at < data.size();) {
    const int precision = byteAt(data, at) >> 4, number = byteAt(data, at) & 15;
    const std::size_t size = precision ? 2 : 1;
    if (number > 3 || data.size() - at - 1 < size * coefficient_count) return;  // The decoder refuses it.
    Table table;
    for (int k = 0; k < coefficient_count; ++k) {
      const std::size_t place = at + 1 + size * k;
      table[k] = size == 2 ? qFromBigEndian<std::uint16_t>(&data[place]) : byteAt(data, place);
    }
    tables[number] = table;
    at += 1 + size * coefficient_count;
  }
}

std::optional<Frame> readFrame(const Section& segment) {
  constexpr std::size_t header = 6, component = 3, block = 8;
  const auto kind = std::ranges::find(frame_kinds, byteAt(segment.type, 1), &FrameKind::marker);
  const std::string_view data = segment.data;
  if (kind == std::end(frame_kinds) || kind->undecodable || data.size() < header) return std::nullopt;
  const std::size_t count = byteAt(data, 5);
  if (data.size() < header + count * component) return std::nullopt;
  const std::uint64_t height = qFromBigEndian<std::uint16_t>(&data[1]), width = qFromBigEndian<std::uint16_t>(&data[3]);
  Frame frame{.kind = kind};
  int most[2] = {1, 1};
  for (std::size_t i = 0; i < count; ++i) {
    most[0] = std::max(most[0], byteAt(data, 7 + 3 * i) >> 4);
    most[1] = std::max(most[1], byteAt(data, 7 + 3 * i) & 15);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t sampling = byteAt(data, 7 + 3 * i);
    const auto blocks = [&](std::uint64_t size, int factor, int largest) {
      return ((size * std::max(factor, 1) + largest - 1) / largest + block - 1) / block;
    };
    Component c{.id = byteAt(data, 6 + 3 * i), .table = byteAt(data, 8 + 3 * i) & 15};
    c.blocks = blocks(width, sampling >> 4, most[0]) * blocks(height, sampling & 15, most[1]);
    c.lowestBit.fill(uncoded);
    frame.components.push_back(c);
  }
  return frame;
}

/// Split at the restart markers. Fill bytes in front of a marker belong to no piece.
std::vector<Piece> piecesOf(std::string_view file, std::size_t begin, std::size_t end, bool markerFollows) {
  constexpr std::uint8_t first_restart = 0xd0, last_restart = 0xd7, fill = 0xff;
  std::vector<Piece> pieces;
  std::size_t start = begin;
  for (std::size_t at = begin; at + 1 < end; ++at) {
    if (byteAt(file, at) != fill) continue;
    std::size_t code = at + 1;
    while (code < end && byteAt(file, code) == fill) ++code;
    if (code == end) break;
    if (byteAt(file, code) >= first_restart && byteAt(file, code) <= last_restart) {
      pieces.push_back({start, at, true});
      start = code + 1;
    }
    at = code;
  }
  while (end > start && byteAt(file, end - 1) == fill) --end;
  pieces.push_back({start, end, markerFollows});
  return pieces;
}

std::string componentName(std::size_t index) { return "component " + std::to_string(index + 1); }

/// Takes the scan's quantization tables, as the decoder does at a component's first scan.
void latchTables(Frame& frame, const Scan& scan, const std::array<std::optional<Table>, 4>& tables) {
  for (const std::size_t index : scan.components) {
    Component& c = frame.components[index];
    // A table that is not there, or past the four that there can be, the decoder refuses.
    if (std::exchange(c.latched, true) || c.table >= std::ssize(tables) || !tables[c.table]) continue;
    if (frame.lacking.empty() && std::ranges::count(*tables[c.table], 0) > 0) {
      frame.lacking = "quantization table " + std::to_string(c.table) +
                      " holds a zero, with which every decoder loses what the table scales";
    }
  }
}

std::optional<Scan> readScan(const Frame& frame, std::string_view data) {
  const std::size_t count = data.empty() ? 0 : byteAt(data, 0);
  if (data.size() < 4 + 2 * count) return std::nullopt;
  Scan scan;
  // Where two components of the frame have one identifier, the decoder tells them apart by place: it gives the scan's
  // i-th identifier to the first component of that identifier at place i or later, and looks at the first four places
  // alone. So a CMYK frame of identifiers 1, 2, 3, 1 is coded whole by a scan of all four, while a scan of 1 alone
  // codes the first component, every time.
  constexpr std::size_t places = 4;
  const std::size_t searched = std::min(frame.components.size(), places);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t place = i;
    while (place < searched && frame.components[place].id != byteAt(data, 1 + 2 * i)) ++place;
    // None, or one that the scan names twice, the decoder refuses.
    if (place >= searched || std::ranges::count(scan.components, place) > 0) return std::nullopt;
    scan.components.push_back(place);
  }
  const std::size_t bands = 1 + 2 * count;
  scan.first = byteAt(data, bands);
  scan.last = byteAt(data, bands + 1);
  scan.high = byteAt(data, bands + 2) >> 4;
  scan.low = byteAt(data, bands + 2) & 15;
  return scan;
}

/// The frame and its scans, as the file's segments state them; none where it has no frame of a type that is judged.
std::optional<Frame> walk(std::string_view file) {
  const JpegPicture picture = jpegPicture(file);
  std::optional<Frame> frame;
  std::array<std::optional<Table>, 4> tables;
  const std::vector<Section>& segments = picture.segments;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string_view type = segments[i].type, data = segments[i].data;
    const std::uint8_t marker = byteAt(type, 1);
    if (marker == 0xdb) readTables(data, tables);
    if (isFrame(marker) && !frame) {
      frame = readFrame(segments[i]);
      if (!frame) return std::nullopt;
    }
    if (marker != 0xda || !frame) continue;
    std::optional<Scan> scan = readScan(*frame, data);
    if (!scan) continue;
    latchTables(*frame, *scan, tables);
    // Up to the marker of the next segment, which stands in front of its length and its data.
    const std::size_t begin = data.data() + data.size() - file.data();
    const bool last = i + 1 == segments.size();
    const std::size_t end =
        !last ? segments[i + 1].data.data() - file.data() - 4 : (picture.end != 0 ? picture.end : file.size());
    scan->pieces = piecesOf(file, begin, end, !last || picture.end != 0);
    frame->scans.push_back(std::move(*scan));
  }
  return frame;
}

/// What the scans leave uncoded, or coded short of the last bit, in words; empty for none.
std::string uncodedPart(Frame& frame) {
  for (const Scan& scan : frame.scans) {
    const bool band = scan.first <= scan.last && scan.last < coefficient_count;
    for (const std::size_t index : scan.components) {
      auto& bits = frame.components[index].lowestBit;
      if (!frame.kind->progressive) {
        bits.fill(0);  // Each scan of a sequential frame codes all of its components' coefficients.
      } else if (band) {
        std::fill(bits.begin() + scan.first, bits.begin() + scan.last + 1, scan.low);
      }
    }
  }
  // A coefficient that no scan codes first, as it tells more than one that lacks its last bit.
  for (const bool none : {true, false}) {
    for (std::size_t index = 0; index < frame.components.size(); ++index) {
      const auto& bits = frame.components[index].lowestBit;
      const auto gap = std::ranges::find_if(bits, [&](int bit) { return none ? bit == uncoded : bit != 0; });
      if (gap == bits.end()) continue;
      if (!frame.kind->progressive) return "no scan codes " + componentName(index);
      return "no scan codes coefficient " + std::to_string(gap - bits.begin()) + " of " + componentName(index) +
             (none ? "" : " to its last bit");
    }
  }
  return {};
}

/// At the end of arithmetic-coded data the decoder takes zero bits for as long as it has blocks left, and an encoder
/// leaves out the zero bytes that its data ends in. So the zeros that the decoder takes past a piece's data are either
/// what the encoder left out or stand in for data that is missing. An encoder ends in zeros where its last decisions
/// all went the way that its estimates held for the more probable, as in flat parts: a few bytes while the estimates
/// of the few contexts that those take adapt, then a byte for each 2^18 decisions at the most certain estimate, and
/// a flat block takes two of each component. Sound files take at most 19 bytes; data cut short at 99 % leaves the
/// decoder 150 bytes and more. The decoder is given this many zeros after each piece, and must pass over some.
std::size_t zerosAllowed(const Frame& frame) {
  constexpr std::size_t adapting = 32, blocks_per_byte = 16384;
  std::uint64_t blocks = 0;
  for (const Component& c : frame.components) blocks += c.blocks;
  return adapting + static_cast<std::size_t>(blocks / blocks_per_byte);
}

/// The scans whose arithmetic-coded data ends before its last block. A scan that refines DC values codes one bit of
/// each block at a fixed estimate, so that a picture whose last blocks' bits are all 0, as in white parts, ends in as
/// many zeros as it has blocks there, cut short or not: whether such a scan is whole only the scans that should follow
/// it tell.
std::string cutArithmeticData(const Frame& frame, std::string_view file) {
  const std::size_t zeros = zerosAllowed(frame);
  std::string padded;
  std::vector<std::pair<std::size_t, std::size_t>> ends;  // In the padded file, and the scan's number.
  std::size_t copied = 0;
  for (std::size_t number = 0; number < frame.scans.size(); ++number) {
    const Scan& scan = frame.scans[number];
    if (frame.kind->progressive && scan.first == 0 && scan.high != 0) continue;
    for (const Piece& piece : scan.pieces) {
      if (!piece.markerFollows) continue;
      padded.append(file.substr(copied, piece.end - copied)).append(zeros, '\0');
      copied = piece.end;
      ends.emplace_back(padded.size(), number);
    }
  }
  padded.append(file.substr(copied));
  const std::vector<std::size_t> passedOver = jpegPassedOver(padded);
  for (const auto& [end, number] : ends) {
    if (!std::ranges::binary_search(passedOver, end)) {
      return "the arithmetic-coded data of scan " + std::to_string(number + 1) + " ends before its last block";
    }
  }
  return {};
}

}  // namespace

std::string jpegUncoded(std::string_view file) {
  std::optional<Frame> frame = walk(file);
  if (!frame || frame->scans.empty()) return {};
  if (!frame->lacking.empty()) return frame->lacking;
  if (std::string gap = uncodedPart(*frame); !gap.empty()) return gap;
  return frame->kind->arithmetic ? cutArithmeticData(*frame, file) : std::string();
}

std::string jpegUndecodable(std::string_view file) {
  if (!file.starts_with(jpeg_start)) return {};
  for (const Section& segment : jpegSegments(file)) {
    if (segment.type.size() < 2 || !isFrame(byteAt(segment.type, 1))) continue;
    // Of the type first, as libjpeg refuses the type where it reads the marker, and the precision later.
    const auto kind = std::ranges::find(frame_kinds, byteAt(segment.type, 1), &FrameKind::marker);
    if (kind != std::end(frame_kinds) && kind->undecodable) return kind->undecodable;
    if (segment.data.empty() || byteAt(segment.data, 0) != extended_bits) return {};
    return "as " + std::to_string(extended_bits) + "-bit samples";
  }
  return {};
}
