#pragma once

#include <tiffio.h>

#include <QByteArray>
#include <memory>

/// A TIFF file in memory: libtiff reads it where it is, and a file that it writes grows as it goes.
struct TiffMemory {
  QByteArray bytes;
  qint64 at = 0;
};

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

/// With the mode of TIFFOpen, such as "r", "w" or "wb". Reports neither warnings nor errors: the caller tells the user
/// what failed. Null where libtiff cannot open it.
Tiff openTiff(TiffMemory& file, const char* mode);
