#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <string>
#include <string_view>

/// What the editor's own decoder reads of a BMP file.
struct BmpPicture {
  QSize size;  ///< As the header states it; empty where it states none that can be decoded.
  /// RGB888, with the resolution that the header states. A pixel that the file leaves out, or codes wrongly, is
  /// black. Null where the kind cannot be read exactly, the header states no size, or the picture is too large.
  QImage pixels;
  /// Why this kind of file cannot be read exactly, as a clause such as "its pixels are a JPEG picture"; empty where
  /// it can.
  std::string inexact;
  /// What the headers and the pixels hold damaged or missing, in the decoder's words; empty for none.
  std::string damage;
  QByteArray colourProfile;  ///< The one that a BITMAPV5 header embeds; empty for none.
  /// Why what the header states of the colours beside such a profile cannot go into a new file, as a sentence for
  /// the user; empty where it states nothing else.
  std::string lostColours;
};

/// Decodes the picture as it is stored in every layout that the table in bmp_reader.cpp reads: palettes of 1 to 8
/// bits, also with the three-byte entries of OS/2's header, colour masks of any widths in 16 and 32 bits, 24 bits, and
/// runs of 8 and 4 bits, which are walked so that every pixel is counted. A channel of n bits is widened to 8 as
/// v * 255 / (2^n - 1), rounded. Alpha is dropped, and the colours stay as they are without it. Qt's decoder widens
/// by a shift, misplaces some masks, and fills in what the runs leave out with whatever its memory held.
/// A picture of more than `mostPixels` is not decoded.
BmpPicture readBmp(std::string_view file, qint64 mostPixels);

/// The same for the BMP picture of an ICO or CUR file, which has no file header: its palette stands right behind its
/// header, which states the rows of its colours and of a mask behind them together. The mask tells only where the icon
/// is transparent, and is dropped as alpha is; a picture of 32 bits a pixel may have none. Pictures stored in runs are
/// not read.
BmpPicture readIconBmp(std::string_view picture, qint64 mostPixels);
