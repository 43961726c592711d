// Loads a file as the editor does, writes the picture over a copy of it as OK does, and loads the copy again.

#include <exiv2/exiv2.hpp>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/photo/document_manager.h"
#include "app/photo/photo_reader.h"

namespace {

/// The suffix that names the file's format to the writer; empty for one that is not fuzzed.
std::string suffixOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8")) return ".jpg";
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return ".png";
  if (bytes.starts_with(std::string_view("II*\0", 4)) || bytes.starts_with(std::string_view("MM\0*", 4))) return ".tif";
  return {};
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
}

/// The folder of this process, which also holds the editor's data folder and so its log.
const QTemporaryDir& workFolder() {
  static const QTemporaryDir folder(QDir::tempPath() + "/velantor-fuzz");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_DATA_HOME", workFolder().path().toUtf8());
  new QGuiApplication(*argc, *argv);  // For the image plugins; it lives as long as the process.
  Exiv2::XmpParser::initialize();
  raiseDecoderLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string suffix = suffixOf(bytes);
  if (suffix.empty()) return -1;  // Not kept in the corpus.
  const std::string original = workFolder().filePath("original").toStdString() + suffix;
  const std::string copy = workFolder().filePath("copy").toStdString() + suffix;
  writeFile(original, bytes);
  writeFile(copy, bytes);

  DocumentManager document;
  if (!document.loadImage(original)) return 0;
  const QImage image = document.image();
  if (!document.saveImage(image, copy)) return 0;
  // The file that OK leaves behind must load again, at the same size.
  DocumentManager again;
  if (!again.loadImage(copy)) {
    std::fprintf(stderr, "The file that was written does not load again: %s\n", again.lastError().c_str());
    std::abort();
  }
  if (again.image().size() != image.size()) {
    std::fprintf(stderr, "%d x %d pixels were written, and %d x %d load again\n", image.width(), image.height(),
                 again.image().width(), again.image().height());
    std::abort();
  }
  return 0;
}
