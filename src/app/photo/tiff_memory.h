#pragma once

#include <tiffio.h>

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

/// A TIFF file in memory: libtiff reads it where it is, and a file that it writes grows as it goes.
struct TiffMemory {
  QByteArray bytes;
  qint64 at = 0;
};

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

/// What libtiff says of a file while `listening` is set: a reader listens to its codecs while they decode.
struct TiffMessages {
  struct Message {
    bool error = false;  ///< Or a warning.
    std::string module;  ///< The function or codec that speaks, such as "Fax3Decode2D" or "JPEGLib".
    std::string text;
  };
  bool listening = false;
  std::vector<Message> said;
};

/// With the mode of TIFFOpen, such as "r", "w" or "wb". Reports neither warnings nor errors: the caller tells the user
/// what failed, and may take them down in `messages`. Null where libtiff cannot open it.
Tiff openTiff(TiffMemory& file, const char* mode, TiffMessages* messages = nullptr);
