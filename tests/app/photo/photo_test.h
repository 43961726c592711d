#pragma once

#include <gmock/gmock.h>

#include <QImage>
#include <QJsonObject>
#include <string>

#include "app/photo/document_manager.h"
#include "support/app_test.h"
#include "support/sandbox.h"

// What the tests of reading and writing photographs share.

/// 48 x 32, with a colour of its own in each quarter.
QImage quarters();

/// The colours of the quarters in reading order, as letters; "RGBW" for `quarters()`.
std::string look(const QImage& image);

QImage inverted(QImage image);

/// As Qt's reader decodes the file, without turning it.
QImage storedPixels(const std::string& path);

/// What ExifTool reads of the metadata, group by group, without what tells how the pixels are stored.
QJsonObject metadataOf(const std::string& path);

/// As JSON text, so that a difference shows in a failure.
std::string metadataText(const std::string& path);

std::string jpegSegment(char marker, const std::string& data);

/// Behind all other metadata, in front of the picture's tables.
void appendJpegSegment(std::string& file, char marker, const std::string& data);

/// With its length and checksum.
std::string pngChunk(const std::string& type, const std::string& data);

/// Behind the header.
void insertPngChunk(std::string& file, const std::string& type, const std::string& data);

/// Written by libtiff itself, with any of its codecs; 16 rows a strip, as JPEG compression needs.
void writeTiff(const std::string& path, const QImage& rgb, int compression);

/// The mean difference of two RGB888 pictures of the same size, in levels of 255.
double meanDifference(const QImage& a, const QImage& b);

/// Fine detail in every channel, in the shapes and tones of a photograph: sharp edges and colour fringes on a gradient.
QImage detailedPicture();

class DocumentManagerTest : public AppTest {
 protected:
  /// Writes the bytes to a file of that name in the test's folder.
  std::string file(const std::string& name, const std::string& bytes);
  /// Saves the picture in the test's folder, in the format that the name's suffix asks for.
  std::string picture(const std::string& name, const QImage& image = quarters(), const char* format = nullptr);

  bool loadAndSave(const std::string& path);
  /// That the file opens as `meant`, and again so after OK has written the picture back.
  void expectKeptAs(const std::string& path, const QImage& meant);
  /// That a file of these bytes, named so in the test's folder, does not open, for the reason, and stays as it was.
  void expectNotOpened(const std::string& name, const std::string& bytes, const std::string& reason);
  /// That a save fails with the reason and leaves the file and the folder as they were.
  void expectHarmlessFailure(const std::string& path, const std::string& reason);
  /// That the reason is known as soon as the photograph is loaded, and that a save then fails harmlessly in the same
  /// words.
  void expectRefusal(const std::string& path, const std::string& reason);

  const std::string folder_ = velantor::test::make_folder() + "/";
  DocumentManager document_;
};
