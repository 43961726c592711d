#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <string>
#include <string_view>

#include "app/photo/orientation.h"
#include "base/error.h"

/// The first picture of a TIFF or BigTIFF file as it is stored, decoded by libtiff in every layout that it reads:
/// strips or tiles, samples together or in planes, 1 to 16 bits or 32-bit floats, grey, RGB, palette, CMYK, CIELab,
/// JPEG and the rest of libtiff's codecs. Alpha is dropped, and the colours stay as they are without it. Quiet: the
/// caller tells the user what failed.
class TiffReader {
 public:
  /// Reads `file` where it is; the bytes must outlive the reader.
  explicit TiffReader(std::string_view file);
  ~TiffReader();

  /// Whether libtiff reads the first directory.
  bool isOpen() const;
  QSize size() const;
  /// As the Orientation tag gives it.
  Orientation orientation() const;
  /// Whether the file states how its samples stand for colours (PhotometricInterpretation), which TIFF requires.
  /// Where it does not, libtiff guesses from their number, and other readers guess otherwise or refuse the file.
  bool statesColours() const;
  /// Whether a further directory, in the chain or in the SubIFDs of the first, holds a picture of its own that saving
  /// would lose, such as a page: by what each states in NewSubfileType, SubfileType or PageNumber, and where it states
  /// nothing, by whether it is as large as the first.
  bool holdsFurtherPictures() const;
  /// RGB888, with the resolution and the colour profile that the file states. Fails, with a message for the user, where
  /// the file is damaged or its pixels are stored in a way that cannot be decoded right.
  velantor::Expected<QImage> read();
  /// What libtiff's codecs found damaged or missing while `read` decoded the pixels, which they filled in, in their own
  /// words; empty for none.
  std::string damage() const;
  /// What libtiff could not read of a tag of the directory that the picture is not read from, such as a resolution or
  /// a camera's, which it leaves out, in its own words; empty for none.
  std::string metadataDamage() const;
  /// What the JPEG data of the strips or tiles, each read with the tables that the directory holds for all, or the
  /// JPEG file that the old style of JPEG locates, leaves out where libjpeg says nothing, by the rule for a JPEG file
  /// (`jpegUncoded`): in words that follow "Part of the picture is damaged or missing ("; empty for none, and for the
  /// other compressions.
  std::string uncoded() const;

 private:
  struct File;
  std::unique_ptr<File> file_;
};
