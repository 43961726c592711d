// Draws the first files of the fuzz target's corpus into the folder that is its one argument: small JPEG, PNG and TIFF
// files with every kind of metadata that the editor carries over.

#include <exiv2/exiv2.hpp>

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <cstdio>
#include <string>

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

}  // namespace

int main(int argc, char** argv) try {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  Exiv2::XmpParser::initialize();
  if (argc != 2) return 2;
  const QDir folder(argv[1]);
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
  return 0;
} catch (const std::exception& exception) {
  std::fprintf(stderr, "%s\n", exception.what());
  return 1;
}
