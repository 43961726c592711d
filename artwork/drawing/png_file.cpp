#include "artwork/drawing/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace artwork {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// The neighbour that each byte of a row is stored against.
enum class Filter : std::uint8_t { left = 1, above = 2 };

/// Fills `line` with the stored form of a row, and returns how many of its bytes are not zero.
std::size_t subtract(Filter filter, const std::uint8_t* pixels, const std::uint8_t* neighbours, Bytes& line) {
  line[0] = static_cast<std::uint8_t>(filter);
  std::transform(pixels, pixels + line.size() - 1, neighbours, line.begin() + 1, std::minus<std::uint8_t>());
  std::uint16_t changes = 0;  // Narrow, because this loop sees every byte. Only the file's size depends on it.
  for (const std::uint8_t difference : line) changes += difference != 0;
  return changes;
}

/// A zlib stream that looks only for runs of equal bytes.
class RunCompressor {
 public:
  RunCompressor() {
    constexpr int memory_level = 7;
    if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, memory_level, Z_RLE) != Z_OK) {
      throw std::runtime_error("Cannot start zlib");
    }
  }
  RunCompressor(const RunCompressor&) = delete;
  ~RunCompressor() { deflateEnd(&stream_); }

  void add(Bytes& bytes, bool is_last) {
    stream_.next_in = bytes.data();
    stream_.avail_in = static_cast<uInt>(bytes.size());
    do {
      char piece[16384];
      stream_.next_out = reinterpret_cast<Bytef*>(piece);
      stream_.avail_out = sizeof piece;
      deflate(&stream_, is_last ? Z_FINISH : Z_NO_FLUSH);
      result_.append(piece, sizeof piece - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }

  const std::string& result() const { return result_; }

 private:
  z_stream stream_{};
  std::string result_;
};

std::string big_endian(std::size_t number) {
  std::string bytes;
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(number >> shift);
  return bytes;
}

std::string chunk(const char* type, const std::string& data) {
  const std::string body = type + data;
  return big_endian(data.size()) + body +
         big_endian(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

}  // namespace

void write_png(const std::filesystem::path& path, int width, int height, Channels channels, const RowPainter& paint) {
  // Each row has a black pixel before it, for the first pixel to differ from.
  const std::size_t pixel_size = static_cast<std::size_t>(channels), row_size = width * pixel_size;
  Bytes row(pixel_size + row_size), above(row), best(1 + row_size), other(best);
  std::uint8_t* const pixels = row.data() + pixel_size;
  RunCompressor compressor;
  for (int y = 0; y < height; ++y) {
    paint(y, pixels);
    const std::size_t changes = subtract(Filter::above, pixels, above.data() + pixel_size, best);
    if (changes > row_size / 64 && subtract(Filter::left, pixels, row.data(), other) < changes) best.swap(other);
    compressor.add(best, y == height - 1);
    above = row;
  }

  constexpr char bit_depth = 8;
  const char color_type = channels == Channels::rgb ? 2 : 6;
  const std::string header = big_endian(width) + big_endian(height) + std::string{bit_depth, color_type, 0, 0, 0};
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << "\x89PNG\r\n\x1a\n" << chunk("IHDR", header) << chunk("IDAT", compressor.result()) << chunk("IEND", {});
  if (!file.flush()) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace artwork
