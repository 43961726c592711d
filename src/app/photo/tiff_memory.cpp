/*
 * Lets libtiff read and write a byte array as if it were a file. openTiff hands libtiff a pointer
 * to the caller's TiffMemory, and each callback gets it back as its handle. Reads, writes and
 * seeks share its one position `at`. The TiffMemory and any `messages` must therefore outlive the
 * returned Tiff.
 */
#include "app/photo/tiff_memory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

TiffMemory& memoryOf(thandle_t handle) { return *static_cast<TiffMemory*>(handle); }

tmsize_t readMemory(thandle_t handle, void* data, tmsize_t size) {
  TiffMemory& file = memoryOf(handle);
  // Short at the end: of 100 bytes with `at` at 90, a request for 20 gives 10. Past the end the
  // difference is negative and clamps to 0.
  const tmsize_t count = std::clamp<tmsize_t>(file.bytes.size() - file.at, 0, size);
  std::memcpy(data, file.bytes.constData() + file.at, static_cast<std::size_t>(count));
  file.at += count;
  return count;
}

tmsize_t writeMemory(thandle_t handle, void* data, tmsize_t size) {
  TiffMemory& file = memoryOf(handle);
  if (file.at + size > file.bytes.size()) file.bytes.resize(file.at + size);  // Grows geometrically.
  std::memcpy(file.bytes.data() + file.at, data, static_cast<std::size_t>(size));
  file.at += size;
  return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
  TiffMemory& file = memoryOf(handle);
  const qint64 base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.bytes.size() : 0;
  // `toff_t` is unsigned, so a step backwards arrives as a huge number; the cast makes it negative
  // again.
  file.at = base + static_cast<qint64>(offset);
  return static_cast<toff_t>(file.at);
}

// The bytes belong to the caller and stay after TIFFClose, so there is nothing to release.
int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return static_cast<toff_t>(memoryOf(handle).bytes.size()); }

/// libtiff then reads strips where they are, and checks them against the size. It maps only files that it reads.
int mapMemory(thandle_t handle, void** base, toff_t* size) {
  const TiffMemory& file = memoryOf(handle);
  *base = const_cast<char*>(file.bytes.constData());
  *size = static_cast<toff_t>(file.bytes.size());
  return 1;
}

void unmapMemory(thandle_t, void*, toff_t) {}

// libtiff's error and warning handlers share one signature, so the template argument records which
// of them was called.
template <bool error>
int takeDown(TIFF*, void* messages, const char* module, const char* format, va_list arguments) {
  auto* const listener = static_cast<TiffMessages*>(messages);
  if (!listener || !listener->listening) return 1;  // Handled: libtiff's own handlers say nothing.
  char text[512];
  // Cuts a longer message to 511 characters and the null byte.
  std::vsnprintf(text, sizeof text, format, arguments);
  listener->said.push_back({error, module ? module : "", text});
  return 1;
}

}  // namespace

Tiff openTiff(TiffMemory& file, const char* mode, TiffMessages* messages) {
  // Needed only during the opening: libtiff copies the handlers into the TIFF, so the options are
  // freed on return.
  const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                 &TIFFOpenOptionsFree);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), takeDown<true>, messages);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), takeDown<false>, messages);
  return Tiff(TIFFClientOpenExt("memory", mode, &file, readMemory, writeMemory, seekMemory, closeMemory, sizeOfMemory,
                                mapMemory, unmapMemory, options.get()));
}
