// Draws the first files of the fuzz target's corpus into the folder that is its first argument: small JPEG, PNG and
// TIFF files with every kind of metadata that the editor carries over, and with the structures that its reader knows:
// the application segments of cameras and other programs, trailers behind the picture, Exif split over several
// segments, thumbnails, maker notes, directories that point at one another, and TIFF files in every layout that it
// decodes. Into the folder of its second argument it draws files whose damage the decoders tell, which OK is to refuse.

#include <exiv2/exiv2.hpp>

#include <tiffio.h>
#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/libjpeg_coding.h"

namespace {

QImage picture(QSize size, QImage::Format format) {
  QImage image(size, QImage::Format_RGB888);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      image.setPixelColor(x, y, QColor(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 2 * 255));
    }
  }
  return image.convertToFormat(format);
}

QByteArray encoded(const QImage& image, const char* format, const auto& configure) {
  QBuffer buffer;
  QImageWriter writer(&buffer, format);
  configure(writer);
  if (!writer.write(image))
    std::fprintf(stderr, "Cannot write a %s file: %s\n", format, qPrintable(writer.errorString()));
  return buffer.data();
}

Exiv2::ExifData exif(bool withThumbnail) {
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "Velantor";
  exif["Exif.Image.Orientation"] = uint16_t{6};
  exif["Exif.Image.XResolution"] = Exiv2::URational(300, 1);
  exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 12:30:00";
  exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "48/1 30/1 0/1";
  if (withThumbnail) {
    const QByteArray thumbnail = encoded(picture({8, 6}, QImage::Format_RGB888), "jpg", [](QImageWriter&) {});
    Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()), thumbnail.size());
  }
  return exif;
}

Exiv2::IptcData iptc() {
  Exiv2::IptcData iptc;
  iptc["Iptc.Application2.Keywords"] = "one";
  Exiv2::StringValue two("two");
  iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &two);
  iptc["Iptc.Application2.Headline"] = "A headline";
  return iptc;
}

Exiv2::XmpData xmp() {
  Exiv2::XmpData xmp;
  xmp["Xmp.dc.title"] = "lang=x-default Закат";
  xmp["Xmp.xmp.Rating"] = 4;
  xmp["Xmp.photoshop.Headline"] = "portrait";
  return xmp;
}

/// `profileBytes` pads the profile, so that a JPEG file needs several segments for it.
void write(const QString& path, const QByteArray& file, bool withMetadata, int profileBytes = 0) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
  out.close();
  if (!withMetadata) return;
  const auto image = Exiv2::ImageFactory::open(path.toStdString());
  image->readMetadata();
  image->setExifData(exif(true));
  image->setIptcData(iptc());
  image->setXmpData(xmp());
  QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
  if (profileBytes > profile.size()) {
    profile = profile.leftJustified(profileBytes, '\0');
    qToBigEndian<quint32>(profile.size(), profile.data());
  }
  Exiv2::DataBuf buffer(reinterpret_cast<const Exiv2::byte*>(profile.data()), profile.size());
  image->setIccProfile(buffer, false);
  if (!path.endsWith(".tif")) image->setComment("A comment");  // TIFF files have none.
  image->writeMetadata();
}

QByteArray readBack(const QString& path) {
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void save(const QString& path, const QByteArray& bytes) { write(path, bytes, false); }

template <class Integer>
QByteArray little(Integer value) {
  QByteArray bytes(sizeof(Integer), '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

template <class Integer>
QByteArray big(Integer value) {
  QByteArray bytes(sizeof(Integer), '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

QByteArray segment(char marker, const QByteArray& data) {
  return QByteArray("\xff", 1) + marker + big<quint16>(data.size() + 2) + data;
}

/// `segments` behind the start of a JPEG file, and so before its tables.
QByteArray withSegments(QByteArray jpeg, const QByteArray& segments) { return jpeg.insert(2, segments); }

/// A little-endian Exif block, built directory by directory: entries with their values, which lie behind the
/// directories where they take more than four bytes.
struct Entry {
  quint16 tag, type;
  quint32 count;
  QByteArray value;  ///< Or, where `points` is set, the offset of the directory that it points at, patched in.
  int points = -1;
};

QByteArray exifBlock(const std::vector<std::vector<Entry>>& directories, const std::vector<int>& next) {
  // Directories first, then the values that do not fit in their entries.
  std::vector<quint32> at;
  quint32 offset = 8;
  for (const auto& directory : directories) {
    at.push_back(offset);
    offset += 2 + 12 * directory.size() + 4;
  }
  QByteArray block = QByteArray("II*\0", 4) + little<quint32>(8), values;
  for (std::size_t d = 0; d < directories.size(); ++d) {
    block += little<quint16>(directories[d].size());
    for (const Entry& e : directories[d]) {
      block += little(e.tag) + little(e.type) + little(e.count);
      QByteArray value = e.points >= 0 ? little(at[e.points]) : e.value;
      if (value.size() > 4) {
        block += little<quint32>(offset + values.size());
        values += value;
        if (values.size() % 2) values += '\0';
      } else {
        block += value.leftJustified(4, '\0');
      }
    }
    block += little<quint32>(next[d] >= 0 ? at[next[d]] : 0);
  }
  return block + values;
}

/// The Exif block in APP1 segments, split where one would hold more than a segment can.
QByteArray exifSegments(const QByteArray& block) {
  constexpr int most = 0xffff - 2 - 6;
  QByteArray segments;
  for (int at = 0; at < block.size(); at += most)
    segments += segment('\xe1', QByteArray("Exif\0\0", 6) + block.mid(at, most));
  return segments;
}

constexpr quint16 ascii = 2, short_type = 3, long_type = 4, undefined = 7;

Entry text(quint16 tag, const char* value) {
  return {tag, ascii, quint32(qstrlen(value) + 1), QByteArray(value, qstrlen(value) + 1)};
}
Entry number(quint16 tag, quint16 value) { return {tag, short_type, 1, little(value)}; }
Entry pointer(quint16 tag, int directory) { return {tag, long_type, 1, {}, directory}; }

/// PNG's CRC of a chunk's type and data.
quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xffffffff;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xedb88320 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

/// The trailers that other programs append behind a JPEG picture, each found from the end of the file.
QByteArray afcpTrailer(quint32 at, bool littleEndian) {
  const auto u16 = [&](quint16 v) { return littleEndian ? little(v) : big(v); };
  const auto u32 = [&](quint32 v) { return littleEndian ? little(v) : big(v); };
  const QByteArray signature = littleEndian ? "AXS*" : "AXS!";
  const QByteArray part = QByteArray("\x1c\x02\x05", 3) + big<quint16>(13) + "trailer title";
  QByteArray trailer = signature + u16(1) + u16(1) + u32(0);  // Its version and its one entry.
  trailer += QByteArray("IPTC") + u32(part.size()) + u32(at + 12 + 12);
  trailer += part;
  return trailer + signature + u32(at) + u32(0);
}

QByteArray fotoStationTrailer() {
  const QByteArray record = big<quint16>(1) + big<quint32>(14) + QByteArray("FotoStation");
  const QByteArray body = record + QByteArray(2, '\0');
  return body + big<quint16>(0) + big<quint32>(body.size() + 10) + QByteArray("\xa1\xb2\xc3\xd4", 4);
}

QByteArray photoMechanicTrailer() {
  const QByteArray sets = QByteArray("\x1c\x02\xdd", 3) + big<quint16>(10) + QByteArray("0:0:0:-000");
  return sets + big<quint32>(sets.size()) + "cbipcbbl";
}

/// How a TIFF file lays out its samples.
struct Layout {
  const char* name;
  quint16 photometric = PHOTOMETRIC_RGB;
  quint16 samples = 3, bits = 8;
  quint16 compression = COMPRESSION_NONE;
  bool planar = false, tiled = false, alpha = false;
  quint16 format = SAMPLEFORMAT_UINT;
  const char* mode = "w";  ///< "w8" for BigTIFF, "wb" for big-endian.
  quint16 subsampling = 1;
  bool eightBitMap = false;  ///< A colour map of values below 256, as old writers store it.
  bool privateTag = false;   ///< A tag of a camera's own that libtiff does not know, as PrintIM.
};

/// A picture of 20 x 12 pixels in strips of 4 rows, or of 16 for JPEG, or in tiles of 16 x 16; its samples a ramp.
void writeTiff(const QString& path, const Layout& layout) {
  constexpr quint32 width = 20, height = 12, tile = 16;
  const quint32 rows = layout.compression == COMPRESSION_JPEG ? 16 : 4;  // JPEG codes blocks of 16 rows.
  TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), layout.mode);
  if (!tiff) return;
  const quint16 samples = layout.samples + (layout.alpha ? 1 : 0);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, layout.format);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, layout.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (layout.alpha) {
    const quint16 kind = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
  }
  if (layout.subsampling > 1) TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, layout.subsampling, layout.subsampling);
  if (layout.photometric == PHOTOMETRIC_PALETTE) {
    std::vector<quint16> map(3u << layout.bits);
    const std::size_t most = layout.eightBitMap ? 255 : 65535;
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<quint16>(i * most / map.size());
    const std::size_t n = map.size() / 3;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
  }
  if (layout.privateTag) {
    constexpr ttag_t print_image_matching = 50341;
    static const TIFFFieldInfo field[] = {{print_image_matching, TIFF_VARIABLE2, TIFF_VARIABLE2, TIFF_UNDEFINED,
                                           FIELD_CUSTOM, 1, 1, const_cast<char*>("PrintImageMatching")}};
    TIFFMergeFieldInfo(tiff, field, 1);
    const QByteArray value(
        "PrintIM\0"
        "0300\0\0\0\0",
        16);
    TIFFSetField(tiff, print_image_matching, quint32(value.size()), value.constData());
  }
  if (layout.compression == COMPRESSION_JPEG) {
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 90);
    if (layout.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  }
  if (layout.tiled) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows);
  }
  const bool jpegColours = layout.compression == COMPRESSION_JPEG && layout.photometric == PHOTOMETRIC_YCBCR;
  const quint32 blockWidth = layout.tiled ? tile : width, blockHeight = layout.tiled ? tile : rows;
  // Subsampled YCbCr is stored as libtiff's codecs take it: blocks of luma followed by their two chroma samples.
  const tmsize_t size = layout.tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff);
  const std::size_t values =
      jpegColours ? std::size_t{blockWidth} * blockHeight * 3 : std::size_t(size) * 8 / layout.bits;
  const quint32 blocks = layout.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  for (quint32 b = 0; b < blocks; ++b) {
    std::vector<unsigned char> data(std::max<std::size_t>(size, values * layout.bits / 8));
    for (std::size_t i = 0; i < values; ++i) {
      const quint32 value = static_cast<quint32>((i * 37 + b * 11) % 251);
      if (layout.format == SAMPLEFORMAT_IEEEFP) {
        const float f = value / 250.0f;
        std::memcpy(&data[i * 4], &f, 4);
      } else if (layout.bits == 16) {
        const quint16 v = static_cast<quint16>(value * 257);
        std::memcpy(&data[i * 2], &v, 2);
      } else if (layout.bits == 8) {
        data[i] = static_cast<unsigned char>(value);
      } else {
        data[i * layout.bits / 8] = static_cast<unsigned char>(value);  // Packed: any pattern of bits will do.
      }
    }
    if (layout.tiled) {
      TIFFWriteEncodedTile(tiff, b, data.data(), static_cast<tmsize_t>(data.size()));
    } else {
      TIFFWriteEncodedStrip(tiff, b, data.data(), static_cast<tmsize_t>(data.size()));
    }
  }
  TIFFClose(tiff);
}

/// Files with the structures that the editor's reader knows, each of them as a camera or another program writes it.
void writeStructures(const QDir& folder, const QImage& rgb) {
  const QByteArray jpeg = encoded(rgb, "jpg", [](QImageWriter&) {});
  const QByteArray thumbnail = encoded(picture({8, 6}, QImage::Format_RGB888), "jpg", [](QImageWriter&) {});

  // Segments of cameras and other programs: an index of further pictures, previews over several segments, a
  // gain map, JUMBF boxes, Photoshop's records and colour transform, and a kind that is carried as it is.
  QByteArray segments =
      segment('\xe0', QByteArray("JFXX\0\x10", 6) + thumbnail) +
      segment('\xe2', QByteArray("MPF\0MM\0*\0\0\0\x08\0\0\0\0\0\0", 18)) +
      segment('\xe2', QByteArray("FPXR\0\0\1", 7)) + segment('\xe2', thumbnail.left(thumbnail.size() / 2)) +
      segment('\xe2', thumbnail.mid(thumbnail.size() / 2)) + segment('\xe3', thumbnail.left(40)) +
      segment('\xe4', thumbnail.mid(40)) + segment('\xe2', QByteArray("QVGA\0", 5) + thumbnail) +
      segment('\xe8', QByteArray("SPIFF\0\2\0", 8)) + segment('\xeb', QByteArray("HDR_RI ver=11;", 14)) +
      segment('\xeb', QByteArray("JP\0\1\0\0\0\1\0\0\0\x10jumb", 16)) +
      segment('\xec', QByteArray("Ducky\0\1\0\4\0\0\0\x50\0\2\0\4\0\0\0\0\0\0", 23)) +
      segment('\xee', QByteArray("Adobe\0\x64\0\0\0\0\1", 12)) + segment('\xef', "Q 80") +
      segment('\xe9', "a segment of another program");
  save(folder.filePath("segments.jpg"), withSegments(jpeg, segments));

  // Trailers, alone and one behind another.
  const QByteArray withExif = readBack(folder.filePath("metadata.jpg"));
  save(folder.filePath("afcp.jpg"), withExif + afcpTrailer(withExif.size(), false));
  save(folder.filePath("afcp_little.jpg"), jpeg + afcpTrailer(jpeg.size(), true));
  save(folder.filePath("fotostation.jpg"), withExif + fotoStationTrailer());
  const QByteArray mechanic = withExif + photoMechanicTrailer();
  save(folder.filePath("trailers.jpg"), mechanic + afcpTrailer(mechanic.size(), false) + fotoStationTrailer());

  // Exif in two segments, with a maker note that is a directory, its own thumbnail and a long comment.
  const QByteArray makerNote = QByteArray("\1\0", 2) + little<quint16>(1) + little<quint16>(short_type) +
                               little<quint32>(1) + little<quint32>(7) + little<quint32>(0);
  std::vector<std::vector<Entry>> directories = {
      {text(0x010f, "Velantor"), number(0x0112, 6), pointer(0x8769, 2)},
      {{0x0103, short_type, 1, little<quint16>(6)},
       {0x0201, long_type, 1, little<quint32>(0)},
       {0x0202, long_type, 1, little<quint32>(thumbnail.size())}},
      {{0x927c, undefined, quint32(makerNote.size()), makerNote},
       {0x9286, undefined, 70'000, QByteArray(8, '\0').append(QByteArray(70'000 - 8, 'c'))}},
  };
  QByteArray block = exifBlock(directories, {1, -1, -1});
  // The thumbnail behind all, where its offset points.
  qToLittleEndian<quint32>(block.size(), block.data() + 8 + 2 + 3 * 12 + 4 + 2 + 12 + 8);
  block += thumbnail;
  save(folder.filePath("split_exif.jpg"), withSegments(jpeg, exifSegments(block)));
  // The same in a WebP file's chunk, behind the "Exif\0\0" that some programs put there, with the extended header that
  // announces it.
  const QByteArray webp = encoded(rgb, "webp", [](QImageWriter& w) { w.setQuality(100); });
  const auto side = [](int pixels) { return little<quint32>(pixels - 1).left(3); };
  const QByteArray lead = QByteArray("Exif\0\0", 6) + block;
  const QByteArray chunks = "VP8X" + little<quint32>(10) + QByteArray("\x08\0\0\0", 4) + side(rgb.width()) +
                            side(rgb.height()) + webp.mid(12) + "EXIF" + little<quint32>(lead.size()) + lead +
                            QByteArray(lead.size() % 2, '\0');
  save(folder.filePath("exif_chunk.webp"), "RIFF" + little<quint32>(4 + chunks.size()) + "WEBP" + chunks);

  // An uncompressed thumbnail in strips, as some cameras store it.
  const QByteArray strip(4 * 3 * 3, '\x40');
  directories = {{text(0x010f, "Velantor"), number(0x0112, 1)},
                 {{0x0100, long_type, 1, little<quint32>(4)},
                  {0x0101, long_type, 1, little<quint32>(3)},
                  number(0x0103, 1),
                  number(0x0106, 2),
                  {0x0111, long_type, 1, little<quint32>(0)},
                  number(0x0115, 3),
                  {0x0117, long_type, 1, little<quint32>(strip.size())}}};
  block = exifBlock(directories, {1, -1});
  qToLittleEndian<quint32>(block.size(), block.data() + 8 + 2 + 2 * 12 + 4 + 2 + 4 * 12 + 8);
  save(folder.filePath("strip_thumbnail.jpg"), withSegments(jpeg, exifSegments(block + strip)));

  // Directories that point at one another and at themselves.
  directories = {{pointer(0x8769, 1), pointer(0x014a, 0)}, {pointer(0x8825, 0), pointer(0xa005, 1)}};
  save(folder.filePath("looped_exif.jpg"), withSegments(jpeg, exifSegments(exifBlock(directories, {1, 0}))));

  // PNG with Exif in its own chunk and the picture after a transparent colour.
  QByteArray png = readBack(folder.filePath("metadata.png"));
  const QByteArray exif = exifBlock({{text(0x010f, "Velantor"), number(0x0112, 3)}}, {-1});
  QByteArray chunk = big<quint32>(exif.size()) + "eXIf" + exif;
  chunk += big<quint32>(crc32(chunk.mid(4)));
  save(folder.filePath("exif_chunk.png"), png.insert(33, chunk));

  const Layout layouts[] = {
      {.name = "rgb.tif"},
      {.name = "big_endian.tif", .mode = "wb"},
      {.name = "bigtiff.tif", .compression = COMPRESSION_ADOBE_DEFLATE, .mode = "w8"},
      {.name = "tiled.tif", .compression = COMPRESSION_ADOBE_DEFLATE, .tiled = true},
      {.name = "planar.tif", .compression = COMPRESSION_LZW, .planar = true, .alpha = true},
      {.name = "packbits_grey.tif",
       .photometric = PHOTOMETRIC_MINISBLACK,
       .samples = 1,
       .compression = COMPRESSION_PACKBITS},
      {.name = "white_is_zero.tif", .photometric = PHOTOMETRIC_MINISWHITE, .samples = 1, .bits = 1},
      {.name = "palette.tif", .photometric = PHOTOMETRIC_PALETTE, .samples = 1, .bits = 4},
      {.name = "palette_8bit_map.tif",
       .photometric = PHOTOMETRIC_PALETTE,
       .samples = 1,
       .bits = 8,
       .eightBitMap = true},
      {.name = "private_tag.tif", .compression = COMPRESSION_LZW, .privateTag = true},
      {.name = "float.tif",
       .bits = 32,
       .compression = COMPRESSION_ADOBE_DEFLATE,
       .tiled = true,
       .format = SAMPLEFORMAT_IEEEFP},
      {.name = "rgb16_alpha.tif", .bits = 16, .alpha = true},
      {.name = "cmyk.tif", .photometric = PHOTOMETRIC_SEPARATED, .samples = 4},
      {.name = "lab.tif", .photometric = PHOTOMETRIC_CIELAB},
      {.name = "ycbcr.tif", .photometric = PHOTOMETRIC_YCBCR, .subsampling = 2},
      {.name = "jpeg_ycbcr.tif", .photometric = PHOTOMETRIC_YCBCR, .compression = COMPRESSION_JPEG, .subsampling = 2},
      {.name = "jpeg_tiles.tif", .compression = COMPRESSION_JPEG, .tiled = true},
  };
  for (const Layout& layout : layouts) writeTiff(folder.filePath(layout.name), layout);
}

/// Its codes all of the first width: a clear code goes before each run of codes that would widen them.
QByteArray gifPixels(const QImage& indexed) {
  constexpr int code_bits = 9, clear = 256, end = 257, run = 250;
  QByteArray codes;
  quint32 pending = 0;
  int bits = 0;
  const auto put = [&](int code) {
    pending |= quint32(code) << bits;
    for (bits += code_bits; bits >= 8; bits -= 8, pending >>= 8) codes += char(pending & 0xff);
  };
  int count = 0;
  for (int y = 0; y < indexed.height(); ++y) {
    for (int x = 0; x < indexed.width(); ++x, ++count) {
      if (count % run == 0) put(clear);
      put(indexed.pixelIndex(x, y));
    }
  }
  put(end);
  if (bits > 0) codes += char(pending & 0xff);
  QByteArray blocks(1, char(code_bits - 1));
  for (int at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    blocks += char(block.size()) + block;
  }
  return blocks + '\0';
}

QByteArray gif(const QImage& indexed) {
  const auto size = [&] { return little<quint16>(indexed.width()) + little<quint16>(indexed.height()); };
  QByteArray palette;
  for (int i = 0; i < 256; ++i) {
    const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : 0;
    palette += char(qRed(colour)) + QByteArray(1, char(qGreen(colour))) + char(qBlue(colour));
  }
  const QByteArray screen = "GIF89a" + size() + QByteArray("\xf7\0\0", 3) + palette;
  return screen + ',' + little<quint16>(0) + little<quint16>(0) + size() + '\0' + gifPixels(indexed) + ';';
}

/// Uncompressed, or run-length coded in runs of up to 128 pixels and literal packets.
QByteArray tga(const QImage& rgb, bool runs) {
  QByteArray file(18, '\0');
  file[2] = runs ? 10 : 2;
  file.replace(12, 4, little<quint16>(rgb.width()) + little<quint16>(rgb.height()));
  file[16] = 24;
  file[17] = 0x20;  // The first row at the top.
  const auto pixel = [&](int x, int y) {
    const QRgb colour = rgb.pixel(x, y);
    return QByteArray(1, char(qBlue(colour))) + char(qGreen(colour)) + char(qRed(colour));
  };
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if (runs && x % 2 == 0 && x + 1 < rgb.width()) {
        file += char(x % 4 == 0 ? 0x81 : 0x01);  // A run of two alternating with a literal packet of two.
        file += x % 4 == 0 ? pixel(x, y) : pixel(x, y) + pixel(x + 1, y);
        ++x;
      } else {
        if (runs) file += '\0';
        file += pixel(x, y);
      }
    }
  }
  return file;
}

/// A BMP file byte by byte: a header of `header` bytes, 12 for OS/2's, which holds the masks from 52 bytes on and is
/// followed by them where it is shorter, then the palette, the pixels and a colour profile.
QByteArray bmp(quint32 header, QSize size, quint16 bits, quint32 compression, const QByteArray& masks,
               const QByteArray& palette, const QByteArray& pixels, const QByteArray& profile = {}) {
  QByteArray info;
  if (header == 12) {
    info = little(header) + little<quint16>(size.width()) + little<quint16>(size.height()) + little<quint16>(1) +
           little(bits);
  } else {
    info = little(header) + little<qint32>(size.width()) + little<qint32>(size.height()) + little<quint16>(1) +
           little(bits) + little(compression) + little<quint32>(pixels.size()) + little<qint32>(2835) +
           little<qint32>(2835) + little<quint32>(palette.size() / 4) + little<quint32>(0);
  }
  const QByteArray behind = header < 52 ? masks : QByteArray();
  if (header >= 52) info += masks;
  info = info.leftJustified(header, '\0');
  const quint32 offset = 14 + info.size() + behind.size() + palette.size();
  if (header >= 108) info.replace(56, 4, profile.isEmpty() ? "BGRs" : "DEBM");  // sRGB, or a profile in the file
  if (!profile.isEmpty()) {
    info.replace(112, 4, little<quint32>(offset - 14 + pixels.size())).replace(116, 4, little<quint32>(profile.size()));
  }
  const QByteArray body = info + behind + palette + pixels + profile;
  return "BM" + little<quint32>(14 + body.size()) + little<quint32>(0) + little(offset) + body;
}

/// BMP files in the layouts that the editor decodes itself, but for those that Qt's writer writes: runs of 8 and 4
/// bits, 16 bits in 5-5-5 and 5-6-5, 32 bits in masks of other widths with a colour profile, masks in a 52-byte
/// header, OS/2's palette of three bytes an entry, and rows from the top down. Each is 9 x 7 pixels.
void writeBmpLayouts(const QDir& folder) {
  constexpr int width = 9, height = 7;
  QByteArray palette, os2Palette;
  for (int i = 0; i < 16; ++i) {
    const QByteArray entry = QByteArray(1, char(i * 16)) + char(255 - i * 16) + char(i * 5);
    palette += entry + '\0';
    os2Palette += entry;
  }
  os2Palette += QByteArray(3 * (256 - 16), '\0');
  // Each row a stretch of three indices as they are, then a run, then the end of the row.
  QByteArray runs8, runs4, indices;
  for (int y = 0; y < height; ++y) {
    runs8 += QByteArray("\0\3", 2) + char(y) + char(y + 1) + char(y + 2) + '\0' + char(width - 3) + char(y) +
             QByteArray(2, '\0');
    runs4 += QByteArray("\0\3", 2) + char(y << 4 | (y + 1)) + char((y + 2) << 4) + char(width - 3) + char(y << 4 | 15) +
             QByteArray(2, '\0');
    for (int x = 0; x < width; ++x) indices += char((x + y) % 16);
    indices += QByteArray(3, '\0');  // to four bytes
  }
  runs8 += QByteArray("\0\1", 2);
  runs4 += QByteArray("\0\1", 2);
  // Runs past the right edge, which readers clip: over the row's padding, as ImageMagick codes runs of 8 bits, and of
  // two pixels from the last column on, as in runs of 4 bits of an odd width.
  QByteArray past8, past4;
  for (int y = 0; y < height; ++y) {
    past8 += QByteArray("\0\3", 2) + char(y) + char(y + 1) + char(y + 2) + '\0' + char((width + 3) / 4 * 4 - 3) +
             char(y) + QByteArray(2, '\0');
    past4 += QByteArray("\0\3", 2) + char(y << 4 | (y + 1)) + char((y + 2) << 4) + char(width - 4) + char(y << 4 | 15) +
             '\2' + char(y << 4 | y) + QByteArray(2, '\0');
  }
  past8 += QByteArray("\0\1", 2);
  past4 += QByteArray("\0\1", 2);
  const auto fields = [&](int bytes) {
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
      QByteArray row;
      for (int x = 0; x < width; ++x)
        row += little<quint32>(0x9e3779b9u * static_cast<quint32>(x + 16 * y)).left(bytes);
      pixels += row.leftJustified((row.size() + 3) / 4 * 4, '\0');
    }
    return pixels;
  };
  const auto masks = [](std::initializer_list<quint32> values) {
    QByteArray bytes;
    for (const quint32 value : values) bytes += little(value);
    return bytes;
  };
  const QSize size(width, height), topDown(width, -height);
  const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
  save(folder.filePath("runs8.bmp"), bmp(40, size, 8, 1, {}, palette, runs8));
  save(folder.filePath("runs4.bmp"), bmp(40, size, 4, 2, {}, palette, runs4));
  save(folder.filePath("rgb555.bmp"), bmp(40, size, 16, 0, {}, {}, fields(2)));
  save(folder.filePath("rgb565.bmp"), bmp(40, size, 16, 3, masks({0xf800, 0x07e0, 0x001f}), {}, fields(2)));
  save(folder.filePath("rgb101010_profile.bmp"),
       bmp(124, size, 32, 3, masks({0x3ff00000, 0x000ffc00, 0x000003ff, 0xc0000000}), {}, fields(4), profile));
  save(folder.filePath("rgb32_header52.bmp"),
       bmp(52, size, 32, 3, masks({0xff000000, 0xff0000, 0xff00}), {}, fields(4)));
  save(folder.filePath("os2_palette.bmp"), bmp(12, size, 8, 0, {}, os2Palette, indices));
  save(folder.filePath("top_down.bmp"), bmp(40, topDown, 24, 0, {}, {}, fields(3)));
  save(folder.filePath("runs8_past_edge.bmp"), bmp(40, size, 8, 1, {}, palette, past8));
  save(folder.filePath("runs4_past_edge.bmp"), bmp(40, size, 4, 2, {}, palette, past4));
  // Colours stated "calibrated" by endpoints and gammas that are all zero, which state nothing, and the format's
  // default written as the letters "Win " in reading order, the reverse of the format's.
  const auto colourSpace = [](QByteArray file, const QByteArray& kind) { return file.replace(14 + 56, 4, kind); };
  save(folder.filePath("calibrated_v4.bmp"),
       colourSpace(bmp(108, size, 24, 0, {}, {}, fields(3)), QByteArray(4, '\0')));
  save(folder.filePath("calibrated_v5.bmp"),
       colourSpace(bmp(124, size, 24, 0, {}, {}, fields(3)), QByteArray(4, '\0')));
  save(folder.filePath("windows_letters_v5.bmp"), colourSpace(bmp(124, size, 24, 0, {}, {}, fields(3)), "Win "));
}

QByteArray libjpegEncoded(const QImage& rgb, const velantor::test::JpegCoding& coding) {
  return QByteArray::fromStdString(velantor::test::libjpegEncoded(rgb, coding));
}

/// The scans' segments, found by their marker: in coded data a 0xff is followed by 0 or a restart marker.
std::vector<qsizetype> scanStarts(const QByteArray& jpeg) {
  std::vector<qsizetype> starts;
  for (qsizetype at = jpeg.indexOf("\xff\xda"); at >= 0; at = jpeg.indexOf("\xff\xda", at + 2)) starts.push_back(at);
  return starts;
}

/// The codings whose scans the reader walks, sound, and each with a part of its picture left out: a scan of one
/// component dropped, the last scans of a progressive picture, a zero in a quantization table, arithmetic-coded data
/// cut short.
void writeScanCodings(const QDir& folder) {
  const QImage rgb = picture({96, 64}, QImage::Format_RGB888);
  const std::vector<jpeg_scan_info> separate = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
  const std::vector<jpeg_scan_info> script = {{3, {0, 1, 2}, 0, 0, 0, 1}, {1, {0}, 1, 63, 0, 1},
                                              {1, {1}, 1, 63, 0, 0},      {1, {2}, 1, 63, 0, 0},
                                              {1, {0}, 1, 63, 1, 0},      {3, {0, 1, 2}, 0, 0, 1, 0}};
  const QByteArray inScans = libjpegEncoded(rgb, {.scans = separate});
  const QByteArray progressive = libjpegEncoded(rgb, {.progressive = true});
  const QByteArray arithmetic = libjpegEncoded(rgb, {.arithmetic = true});
  save(folder.filePath("separate_scans.jpg"), inScans);
  save(folder.filePath("scan_script.jpg"), libjpegEncoded(rgb, {.scans = script}));
  save(folder.filePath("arithmetic.jpg"), arithmetic);
  save(folder.filePath("arithmetic_progressive.jpg"), libjpegEncoded(rgb, {.arithmetic = true, .progressive = true}));
  save(folder.filePath("arithmetic_restarts.jpg"), libjpegEncoded(rgb, {.arithmetic = true, .restartRows = 1}));

  const std::vector<qsizetype> scans = scanStarts(inScans);
  save(folder.filePath("dropped_component.jpg"), inScans.left(scans.at(1)) + inScans.mid(scans.at(2)));
  save(folder.filePath("first_scans.jpg"), progressive.left(scanStarts(progressive).at(3)) + "\xff\xd9");
  QByteArray zeroTable = libjpegEncoded(rgb, {});
  zeroTable[zeroTable.indexOf("\xff\xdb") + 5 + 10] = '\0';
  save(folder.filePath("zero_table.jpg"), zeroTable);
  const qsizetype data = scanStarts(arithmetic).back(), end = arithmetic.lastIndexOf("\xff\xd9");
  save(folder.filePath("arithmetic_cut.jpg"), arithmetic.left(data + (end - data) * 6 / 10) + "\xff\xd9");
}

/// The formats that hold no metadata, and others that the editor opens.
void writeOtherFormats(const QDir& folder, const QImage& rgb) {
  const auto none = [](QImageWriter&) {};
  const QImage mono = rgb.convertToFormat(QImage::Format_Mono), grey = rgb.convertToFormat(QImage::Format_Grayscale8);
  const QImage indexed = picture({9, 7}, QImage::Format_Indexed8);
  save(folder.filePath("rgb.bmp"), encoded(rgb, "bmp", none));
  save(folder.filePath("palette.bmp"), encoded(indexed, "bmp", none));
  save(folder.filePath("mono.bmp"), encoded(mono, "bmp", none));
  save(folder.filePath("icon.ico"), encoded(rgb, "ico", none));
  save(folder.filePath("cursor.cur"), encoded(rgb, "cur", none));
  save(folder.filePath("icon.icns"), encoded(picture({16, 16}, QImage::Format_ARGB32), "icns", none));
  save(folder.filePath("raw.pbm"), encoded(mono, "pbm", none));
  save(folder.filePath("raw.pgm"), encoded(grey, "pgm", none));
  save(folder.filePath("raw.ppm"), encoded(rgb, "ppm", none));
  save(folder.filePath("mono.xbm"), encoded(mono, "xbm", none));
  save(folder.filePath("palette.xpm"), encoded(indexed, "xpm", none));
  save(folder.filePath("mono.wbmp"), encoded(mono, "wbmp", none));
  save(folder.filePath("lossy.webp"), encoded(rgb, "webp", [](QImageWriter& w) { w.setQuality(80); }));
  save(folder.filePath("lossless.webp"), encoded(rgb, "webp", [](QImageWriter& w) { w.setQuality(100); }));
  save(folder.filePath("palette.gif"), gif(indexed));
  save(folder.filePath("rgb.tga"), tga(rgb, false));
  save(folder.filePath("runs.tga"), tga(rgb, true));

  // The plain kinds of Netpbm, and the kinds that OpenCV reads.
  QByteArray plainBits = "P1\n# plain\n4 2\n1 0 1 0\n0101\n", plainGrey = "P2\n3 2\n100\n0 50 100\n100 50 0\n";
  save(folder.filePath("plain.pbm"), plainBits);
  save(folder.filePath("plain.pgm"), plainGrey);
  save(folder.filePath("plain.ppm"), "P3\n2 1\n255\n255 0 0 0 0 255\n");
  QByteArray pam = "P7\nWIDTH 2\nHEIGHT 2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
  for (int i = 0; i < 12; ++i) pam += char(i * 20);
  save(folder.filePath("rgb.pam"), pam);
  QByteArray pfm = "PF\n2 1\n-1.0\n";
  for (const float value : {0.0F, 0.5F, 1.0F, 1.0F, 0.25F, 0.0F}) pfm += little(std::bit_cast<quint32>(value));
  save(folder.filePath("rgb.pfm"), pfm);
}

/// An icon of the pictures, each listed at the width and height given, of which a side of 256 is 0.
struct IconPicture {
  quint8 width, height;
  QByteArray data;
};

QByteArray icon(const std::vector<IconPicture>& pictures) {
  QByteArray directory = little<quint16>(0) + little<quint16>(1) + little<quint16>(quint16(pictures.size())), data;
  for (const IconPicture& picture : pictures) {
    directory += char(picture.width) + QByteArray(1, char(picture.height)) + QByteArray(2, '\0');
    directory += little<quint16>(1) + little<quint16>(32) + little<quint32>(quint32(picture.data.size())) +
                 little<quint32>(quint32(6 + 16 * pictures.size() + data.size()));
    data += picture.data;
  }
  return directory + data;
}

/// Icons and XBM and XPM files in the forms that their decoders misread or fill in, and that the editor reads exactly
/// or refuses: icons of several pictures and of a PNG picture, and one whose directory lists its BMP picture at another
/// width; XBM files with their values on one line, tabs and a hot spot before the size, and another define before it;
/// XPM files with X11's names of colours, and with one that is none.
void writeIconsAndBitmaps(const QDir& folder, const QImage& rgb) {
  const auto none = [](QImageWriter&) {};
  const QByteArray bmp = encoded(rgb, "ico", none).mid(6 + 16);  // Behind the directory of one picture.
  const QByteArray png = encoded(picture({256, 256}, QImage::Format_RGB888), "png", none);
  const auto width = quint8(rgb.width()), height = quint8(rgb.height());
  save(folder.filePath("several.ico"), icon({{width, height, bmp}, {width, height, bmp}}));
  save(folder.filePath("png.ico"), icon({{0, 0, png}}));
  save(folder.filePath("listed narrower.ico"), icon({{quint8(width / 2), height, bmp}}));

  const QByteArray xbm = encoded(rgb.convertToFormat(QImage::Format_Mono), "xbm", none);
  const qsizetype values = xbm.indexOf('{') + 1;
  save(folder.filePath("one line.xbm"), xbm.left(values) + xbm.mid(values).replace('\n', ' '));
  QByteArray tabs = xbm;
  tabs.replace("#define _width ", "#define _x_hot 1\n#define _y_hot 2\n#define\t_width\t")
      .replace("_height ", "_height\t");
  save(folder.filePath("tabs and hot spot.xbm"), tabs);
  save(folder.filePath("another define.xbm"), "#define VERSION 3\n" + xbm);

  const QByteArray names =
      "/* XPM */\nstatic char *names[] = {\n\"4 2 4 2\",\n\"aa c gray50\",\n\"bb c Navy Blue\",\n"
      "\"cc c None\",\n\"dd c #ffff00000000\",\n\"aabbccdd\",\n\"ddccbbaa\"};\n";
  save(folder.filePath("names.xpm"), names);
  save(folder.filePath("no colour.xpm"), QByteArray(names).replace("gray50", "grey and more"));
}

/// Where the entry of `tag` stands in the first directory of a classic TIFF file, of either byte order; -1 where none.
qsizetype tiffEntry(const QByteArray& tiff, quint16 tag) {
  const bool littleEndian = tiff.startsWith("II");
  const auto number = [&](qsizetype at, int bytes) -> quint32 {
    if (at + bytes > tiff.size()) return 0;
    const char* data = tiff.constData() + at;
    if (bytes == 2) return littleEndian ? qFromLittleEndian<quint16>(data) : qFromBigEndian<quint16>(data);
    return littleEndian ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
  };
  const quint32 directory = number(4, 4);
  for (quint32 i = 0, count = number(directory, 2); i < count; ++i) {
    const qsizetype entry = directory + 2 + 12 * i;
    if (number(entry, 2) == tag) return entry;
  }
  return -1;
}

/// The count (4 bytes into the entry) or the value or its offset (8 bytes into it) of `tag`'s entry set to `value`.
QByteArray withTiffEntry(QByteArray tiff, quint16 tag, int field, quint32 value) {
  const qsizetype entry = tiffEntry(tiff, tag);
  if (entry < 0) {
    std::fprintf(stderr, "The TIFF file has no tag %u\n", tag);
    return tiff;
  }
  tiff.replace(entry + field, 4, tiff.startsWith("II") ? little(value) : big(value));
  return tiff;
}
constexpr int count_field = 4, value_field = 8;

/// The segments of a JPEG file in front of its first scan, as where they start and how long they are.
std::vector<std::pair<qsizetype, qsizetype>> jpegSegments(const QByteArray& jpeg) {
  std::vector<std::pair<qsizetype, qsizetype>> segments;
  for (qsizetype at = 2; at + 4 <= jpeg.size() && jpeg[at] == '\xff' && jpeg[at + 1] != '\xda';) {
    const qsizetype size = 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    segments.emplace_back(at, size);
    at += size;
  }
  return segments;
}

/// The kinds that the decoders themselves judge: sound files that the editor's own walks are to read as the decoders
/// do, into `folder`, and damaged ones of which a decoder warns or whose parts no reader can know, into `damaged`.
/// Sound: a CMYK JPEG file whose components are numbered 1, 2, 3, 1, and one whose profile comes in two parts stored
/// in the order 2, 1. Damaged: TIFF files whose StripOffsets, TileOffsets or ColorMap hold fewer values than the
/// picture needs, whose Make points past the end of the file, and a JPEG-coded one whose JPEGTables hold a quantization
/// table with a zero; a palette PNG file whose pixels name entries past its PLTE; and JPEG files whose profile, in one
/// part or two, states a size of 128 bytes, less than its parts hold.
void writeDecoderKinds(const QDir& folder, const QDir& damaged) {
  const QImage rgb = picture({24, 16}, QImage::Format_RGB888);
  QByteArray cmyk = libjpegEncoded(rgb, {.space = JCS_CMYK});
  const qsizetype frame = cmyk.indexOf("\xff\xc0"), scan = cmyk.indexOf("\xff\xda");
  const char first = cmyk[frame + 10];
  cmyk[frame + 10 + 3 * 3] = first;
  cmyk[scan + 5 + 2 * 3] = first;
  save(folder.filePath("cmyk_ids_1231.jpg"), cmyk);

  const QByteArray longProfile = readBack(folder.filePath("long_profile.jpg"));
  std::vector<std::pair<qsizetype, qsizetype>> parts;
  for (const auto& [at, size] : jpegSegments(longProfile)) {
    if (longProfile.mid(at, 2) == "\xff\xe2" && longProfile.mid(at + 4, 12) == QByteArray("ICC_PROFILE\0", 12))
      parts.emplace_back(at, size);
  }
  if (parts.size() == 2 && parts[0].first + parts[0].second == parts[1].first) {
    const QByteArray one = longProfile.mid(parts[0].first, parts[0].second);
    const QByteArray two = longProfile.mid(parts[1].first, parts[1].second);
    save(folder.filePath("profile_parts_21.jpg"),
         QByteArray(longProfile).replace(parts[0].first, one.size() + two.size(), two + one));
    QByteArray less = longProfile;
    less.replace(parts[0].first + 4 + 14, 4, big<quint32>(128));
    save(damaged.filePath("profile_parts_state_less.jpg"), less);
  } else {
    std::fprintf(stderr, "The long profile is not in two segments\n");
  }

  QByteArray less = readBack(folder.filePath("metadata.jpg"));
  less.replace(less.indexOf(QByteArray("ICC_PROFILE\0", 12)) + 14, 4, big<quint32>(128));
  save(damaged.filePath("profile_states_less.jpg"), less);

  const QByteArray strips = readBack(folder.filePath("rgb.tif")), tiles = readBack(folder.filePath("tiled.tif"));
  save(damaged.filePath("strip_offsets_short.tif"), withTiffEntry(strips, TIFFTAG_STRIPOFFSETS, count_field, 2));
  save(damaged.filePath("tile_offsets_short.tif"), withTiffEntry(tiles, TIFFTAG_TILEOFFSETS, count_field, 1));
  save(damaged.filePath("colour_map_short.tif"),
       withTiffEntry(readBack(folder.filePath("palette.tif")), TIFFTAG_COLORMAP, count_field, 3 * 16 - 1));
  const QByteArray metadata = readBack(folder.filePath("metadata.tif"));
  save(damaged.filePath("make_past_end.tif"),
       withTiffEntry(metadata, TIFFTAG_MAKE, value_field, quint32(metadata.size() + 1000)));
  QByteArray zeroTables = readBack(folder.filePath("jpeg_tiles.tif"));
  // The pieces hold no tables of their own, and so the first DQT segment is in JPEGTables.
  zeroTables[zeroTables.indexOf("\xff\xdb") + 5 + 10] = '\0';
  save(damaged.filePath("jpeg_tables_zero.tif"), zeroTables);

  // Half the palette's entries, its CRC made anew.
  QByteArray png = readBack(folder.filePath("palette.png"));
  const qsizetype plte = png.indexOf("PLTE") - 4;
  const quint32 entries = qFromBigEndian<quint32>(png.constData() + plte) / 3, kept = entries / 2;
  QByteArray chunk = big<quint32>(3 * kept) + "PLTE" + png.mid(plte + 8, 3 * kept);
  chunk += big<quint32>(crc32(chunk.mid(4)));
  save(damaged.filePath("palette_past_plte.png"), png.replace(plte, 12 + 3 * entries, chunk));
}

}  // namespace

int main(int argc, char** argv) try {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  Exiv2::XmpParser::initialize();
  if (argc != 3) return 2;
  const QDir folder(argv[1]), damaged(argv[2]);
  const auto none = [](QImageWriter&) {};
  const QImage rgb = picture({24, 16}, QImage::Format_RGB888);

  write(folder.filePath("metadata.jpg"), encoded(rgb, "jpg", none), true);
  write(folder.filePath("long_profile.jpg"), encoded(rgb, "jpg", none), true, 66'000);
  write(folder.filePath("progressive_grey.jpg"),
        encoded(picture({17, 9}, QImage::Format_Grayscale8), "jpg",
                [](QImageWriter& w) { w.setProgressiveScanWrite(true); }),
        false);
  write(folder.filePath("metadata.png"), encoded(rgb, "png", none), true);
  write(folder.filePath("palette.png"), encoded(picture({9, 7}, QImage::Format_Indexed8), "png", none), false);
  write(folder.filePath("grey16.png"), encoded(picture({9, 7}, QImage::Format_Grayscale16), "png", none), false);
  write(folder.filePath("alpha.png"), encoded(picture({9, 7}, QImage::Format_ARGB32), "png", none), false);
  write(folder.filePath("metadata.tif"), encoded(rgb, "tif", none), true);
  write(folder.filePath("lzw.tif"), encoded(rgb, "tif", [](QImageWriter& w) { w.setCompression(1); }), false);
  write(folder.filePath("grey16.tif"), encoded(picture({9, 7}, QImage::Format_Grayscale16), "tif", none), false);
  writeStructures(folder, rgb);
  writeScanCodings(folder);
  writeOtherFormats(folder, rgb);
  writeIconsAndBitmaps(folder, rgb);
  writeBmpLayouts(folder);
  writeDecoderKinds(folder, damaged);
  return 0;
} catch (const std::exception& exception) {
  std::fprintf(stderr, "%s\n", exception.what());
  return 1;
}
