// Loads a file as the editor does and writes the picture over a copy of it as OK does, then checks what OK promises:
// a refused write leaves the copy as it was and no other file; a written file loads again with the same pixels, and OK
// on it succeeds again; and no input takes more memory than a budget set by its size.

#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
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

#include "app/logger.h"
#include "app/photo/document_manager.h"
#include "app/photo/photo_reader.h"

namespace {

using namespace std::string_view_literals;

/// The suffix that names the file's format to the writer; empty for one that is not fuzzed.
std::string suffixOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8")) return ".jpg";
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return ".png";
  constexpr std::string_view tiff[] = {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv};  // And BigTIFF.
  if (std::ranges::any_of(tiff, [&](std::string_view start) { return bytes.starts_with(start); })) return ".tif";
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

// What the heap holds, counted by the sanitizer's allocator hooks, and the most that the input that runs may add to it.
// Pictures are asked for only where the file holds enough bytes for them: a JPEG file has 512 pixels at most for each
// of its bytes, a Deflate stream 1,032 bytes; decoded to 4 bytes a pixel, in the few copies that loading and writing
// hold at once, and with room for the libraries' own tables.
constexpr std::int64_t fixed_budget = std::int64_t{256} << 20;
constexpr std::int64_t budget_per_byte = 16 << 10;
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
    heap_limit = heap_at_start + fixed_budget + budget_per_byte * static_cast<std::int64_t>(size);
  }
  ~Budget() { heap_limit = std::numeric_limits<std::int64_t>::max(); }
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;
};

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
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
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

  const Budget budget(size);
  DocumentManager document;
  if (!document.loadImage(original)) return 0;
  const QImage image = document.image();
  const bool written = document.saveImage(image, copy);
  expectOnly(folder, original, copy);
  if (!written) {
    if (readFile(copy) != bytes) fail("OK was refused, and changed the file: %s", document.lastError().c_str());
    return 0;
  }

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
