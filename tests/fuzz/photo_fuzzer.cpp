// Loads a file as the editor does and writes the picture over a copy of it as OK does, then checks what OK promises:
// a refused write leaves the copy as it was and no other file; OK writes over no file that is damaged or incomplete,
// as decoders independent of the editor's reader tell (damage.h); a written file loads again with the same
// pixels, and OK on it succeeds again; and, under the sanitizers, no input takes more memory than a budget set by its
// size.

// The sanitizers count the heap through their allocator hooks; elsewhere there are none, and there is no budget.
#if defined(__SANITIZE_ADDRESS__)
#define VELANTOR_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELANTOR_HEAP_HOOKS 1
#endif
#endif
#ifdef VELANTOR_HEAP_HOOKS
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#include <exiv2/exiv2.hpp>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "app/logger.h"
#include "app/photo/document_manager.h"
#include "app/photo/photo_reader.h"
#include "damage.h"

namespace {

using namespace std::string_view_literals;

/// The suffix that names the file's format to the writer, by the signatures of the formats that Qt's plugins and OpenCV
/// read; empty for a file of none of them. TGA has no signature: its header is told by the values that it can take,
/// before WBMP's, which is two zero bytes.
std::string suffixOf(std::string_view bytes) {
  constexpr std::pair<std::string_view, const char*> signatures[] = {
      {"\xFF\xD8", ".jpg"},
      {"\x89PNG\r\n\x1A\n", ".png"},
      {"II*\0"sv, ".tif"},
      {"MM\0*"sv, ".tif"},
      {"II+\0"sv, ".tif"},  // BigTIFF.
      {"MM\0+"sv, ".tif"},
      {"GIF87a", ".gif"},
      {"GIF89a", ".gif"},
      {"BM", ".bmp"},
      {"\0\0\1\0"sv, ".ico"},
      {"\0\0\2\0"sv, ".cur"},
      {"\0\0\0\x0CjP  \r\n\x87\n"sv, ".jp2"},  // OpenCV's.
      {"\xFF\x4F\xFF\x51", ".j2k"},
      {"#define", ".xbm"},
      {"/* XPM */", ".xpm"},
      {"P1", ".pbm"},
      {"P4", ".pbm"},
      {"P2", ".pgm"},
      {"P5", ".pgm"},
      {"P3", ".ppm"},
      {"P6", ".ppm"},
      {"P7", ".pam"},  // OpenCV's, as the next four.
      {"PF", ".pfm"},
      {"Pf", ".pfm"},
      {"\x59\xA6\x6A\x95", ".ras"},
      {"#?RADIANCE", ".hdr"},
      {"#?RGBE", ".hdr"},
      {"icns", ".icns"},
      {"\x8AMNG\r\n\x1A\n", ".mng"},
  };
  for (const auto& [signature, suffix] : signatures) {
    if (bytes.starts_with(signature)) return suffix;
  }
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return ".webp";
  constexpr std::size_t tga_header = 18;
  if (bytes.size() >= tga_header) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const bool colourMap = byte(1) <= 1, type = std::ranges::count(std::string_view("\1\2\3\x09\x0A\x0B"), bytes[2]),
               depth = std::ranges::count(std::string_view("\x08\x0F\x10\x18\x20"), bytes[16]);
    if (colourMap && type && depth) return ".tga";
  }
  if (bytes.starts_with("\0\0"sv)) return ".wbmp";  // Of type 0, the only one, with no extension headers.
  return {};
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
}

std::string readFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

/// The folder of the input that runs; it goes at every exit, also where a check fails.
std::atomic<const QTemporaryDir*> input_folder = nullptr;

/// Each input's folder is named after the process, so that one left behind by a process that a sanitizer or libFuzzer
/// ended goes when the next one starts.
QString folderPrefix(qint64 process) { return QDir::tempPath() + "/velantor-fuzz-" + QString::number(process) + "-"; }

void removeFoldersOfEndedProcesses() {
  const QDir temporary(QDir::tempPath());
  for (const QString& name : temporary.entryList({"velantor-fuzz-*-*"}, QDir::Dirs)) {
    bool number = false;
    const qint64 process = name.section('-', 2, 2).toLongLong(&number);
    if (number && kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH)
      QDir(temporary.filePath(name)).removeRecursively();
  }
}

[[noreturn]] void fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  if (const QTemporaryDir* folder = input_folder.exchange(nullptr))
    std::filesystem::remove_all(folder->path().toStdString());
  std::abort();
}

#ifdef VELANTOR_HEAP_HOOKS
// What the heap holds, counted by the sanitizer's allocator hooks, and the most that the input that runs may add to it.
// Pictures are asked for only where the file holds enough bytes for them: a JPEG file has 512 pixels at most for each
// of its bytes, a Deflate stream 1,032 bytes, and so 8,256 pixels of one bit. The editor holds a picture in a few
// copies at once, of 3 or 4 bytes a pixel, and the libraries their own tables. The budget stays below libFuzzer's
// limit of 2 GB, so that it fires first and shows where the allocation that went over was asked for. Fax coding packs
// still more pixels into a byte: the fixed part bounds those.
constexpr std::int64_t fixed_budget = std::int64_t{256} << 20;
constexpr std::int64_t pixels_per_byte = 1032 * 8;
constexpr std::int64_t bytes_per_pixel = 4 * 4;
constexpr std::int64_t largest_budget = std::int64_t{1536} << 20;
std::atomic<std::int64_t> heap = 0;
std::atomic<std::int64_t> heap_limit = std::numeric_limits<std::int64_t>::max();
std::atomic<std::int64_t> heap_at_start = 0;

void onMalloc(const volatile void*, std::size_t size) {
  const std::int64_t now = heap += static_cast<std::int64_t>(size);
  std::int64_t limit = heap_limit.load();
  if (now > limit && heap_limit.compare_exchange_strong(limit, std::numeric_limits<std::int64_t>::max())) {
    __sanitizer_print_stack_trace();
    fail("The input took %lld MB of memory, above its budget of %lld MB.",
         static_cast<long long>((now - heap_at_start) >> 20), static_cast<long long>((limit - heap_at_start) >> 20));
  }
}

void onFree(const volatile void* pointer) {
  const void* const p = const_cast<const void*>(pointer);
  if (__sanitizer_get_ownership(p)) heap -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}

/// Counts the heap from its construction to its end against the budget of an input of `size` bytes.
class Budget {
 public:
  explicit Budget(std::size_t size) {
    heap_at_start = heap.load();
    const std::int64_t budget = fixed_budget + pixels_per_byte * bytes_per_pixel * static_cast<std::int64_t>(size);
    heap_limit = heap_at_start + std::min(budget, largest_budget);
  }
  ~Budget() { heap_limit = std::numeric_limits<std::int64_t>::max(); }
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;
};
#endif

/// Fails where `folder` holds another file than the original and its copy.
void expectOnly(const QTemporaryDir& folder, const std::string& original, const std::string& copy) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString())) {
    if (entry.path() != original && entry.path() != copy) fail("OK left %s behind.", entry.path().c_str());
  }
}

/// JPEG at the best quality, with the full chroma, loses a few levels in rounding.
int mostLevelsApart(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    const unsigned char *p = a.constScanLine(y), *q = b.constScanLine(y);
    for (int x = 0; x < 3 * a.width(); ++x) most = std::max(most, std::abs(p[x] - q[x]));
  }
  return most;
}
constexpr int jpeg_levels = 8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  {
    // The log opens its file in the editor's data folder once, and keeps it open without a name after the folder goes.
    const QTemporaryDir data(folderPrefix(QCoreApplication::applicationPid()) + "data-XXXXXX");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    Logger::instance();
  }
  removeFoldersOfEndedProcesses();
  new QGuiApplication(*argc, *argv);  // For the image plugins; it lives as long as the process.
  Exiv2::XmpParser::initialize();
  raiseDecoderLimits();
#ifdef VELANTOR_HEAP_HOOKS
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string suffix = suffixOf(bytes);
  if (suffix.empty()) return -1;  // Not kept in the corpus.
  const QTemporaryDir folder(folderPrefix(QCoreApplication::applicationPid()) + "XXXXXX");
  if (!folder.isValid()) fail("There is no temporary folder: %s", qPrintable(folder.errorString()));
  input_folder = &folder;
  struct Forget {
    ~Forget() { input_folder = nullptr; }
  } forget;
  const std::string original = folder.filePath("original").toStdString() + suffix;
  const std::string copy = folder.filePath("copy").toStdString() + suffix;
  writeFile(original, bytes);
  writeFile(copy, bytes);

#ifdef VELANTOR_HEAP_HOOKS
  const Budget budget(size);
#endif
  DocumentManager document;
  if (!document.loadImage(original)) return 0;
  const std::string refusal = document.refusal();
  const QImage image = document.image();
  const bool written = document.saveImage(image, copy);
  expectOnly(folder, original, copy);
  if (!written) {
    if (readFile(copy) != bytes) fail("OK was refused, and changed the file: %s", document.lastError().c_str());
    return 0;
  }
  if (!refusal.empty()) fail("OK wrote the file, though the editor said that it would refuse: %s", refusal.c_str());
  if (const std::string damage = damageIn(bytes, suffix); !damage.empty())
    fail("OK wrote over a file that is damaged or incomplete: %s", damage.c_str());

  DocumentManager again;
  if (!again.loadImage(copy)) fail("The file that was written does not load again: %s", again.lastError().c_str());
  const QImage& read = again.image();
  if (read.size() != image.size()) {
    fail("%d x %d pixels were written, and %d x %d load again", image.width(), image.height(), read.width(),
         read.height());
  }
  if (read.format() != QImage::Format_RGB888 || image.format() != QImage::Format_RGB888) {
    fail("The pictures are not in 8-bit RGB: %d and %d", image.format(), read.format());
  }
  const int apart = mostLevelsApart(image, read);
  if (apart > (suffix == ".jpg" ? jpeg_levels : 0)) fail("The pixels come back up to %d levels apart", apart);
  if (!again.saveImage(read, copy)) fail("OK on the written file fails: %s", again.lastError().c_str());
  expectOnly(folder, original, copy);
  return 0;
}
