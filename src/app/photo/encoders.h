#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string_view>

// Encoders for what Qt's writers cannot do: JPEG with full chroma, TIFF with any lossless compression, PNG deflated
// on all cores, lossless WebP in a tenth of the time. They read
// RGB888 pixels where they are. A resolution of 0 stands for Qt's default, 96 dots per inch, which Qt also reports
// where a file states none: a JFIF header always states one, a TIFF file then none.

enum class ChromaSampling { full, halved };

/// A JFIF file, whose header states square pixels and no unit where `dotsPerMeter` is 0. Fails with an empty result.
QByteArray encodeJpeg(const QImage& rgb, QSize dotsPerMeter, int quality, ChromaSampling chroma);

/// A PNG file of 8-bit RGB with the picture and a pHYs chunk, as Qt's writer makes it, but deflated in bands of rows
/// at once: each row filtered as libpng chooses, at zlib's default level. Fails with an empty result.
QByteArray encodePng(const QImage& rgb, QSize dotsPerMeter);

/// A lossless WebP file of the exact pixels, at libwebp's fastest setting, with an extended header and an ICCP chunk of
/// `profile` where that is not empty. Fails with an empty result.
QByteArray encodeWebp(const QImage& rgb, std::string_view profile);

/// The values of the TIFF Compression tag.
enum class TiffCompression : std::uint16_t { none = 1, lzw = 5, deflate = 8, old_deflate = 32946, packbits = 32773 };

/// A TIFF file with one picture, 8 bits a channel, in either byte order. Fails with an empty result.
QByteArray encodeTiff(const QImage& rgb, QSize dotsPerMeter, TiffCompression compression, bool bigEndian);

/// How the first picture of a TIFF file is compressed; 0 when it is none.
std::uint16_t tiffCompressionOf(std::string_view file);

/// The same when it is lossless, and otherwise Deflate.
TiffCompression losslessTiffCompression(std::uint16_t compression);
