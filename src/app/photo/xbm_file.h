#pragma once

#include <QImage>
#include <string>
#include <string_view>

// XBM files, read by the editor itself: Qt's reader takes the first two numbers that a file defines for its size,
// whatever their names, and scrambles the values of a long line.

/// Whether Qt takes the file for an XBM file, by its content, or it begins with a define of one of an XBM file's parts.
bool isXbmFile(std::string_view file);

/// What a reading of an XBM file by the format's syntax makes of it.
struct XbmReading {
  enum class Outcome {
    read,        ///< Every pixel, as the file states it.
    incomplete,  ///< The file ends before its values do, or holds fewer values than its pixels take.
    unclear,     ///< The file is not written as the format says, and may be read in more ways than one.
  } outcome;
  QImage picture;     ///< Of `read`: one bit a pixel, 1 black.
  std::string doubt;  ///< Of `unclear`: what in the file the format does not allow, in words for the user.
};

/// An XBM file is C: a define for the picture's width and one for its height, two for its hot spot where it has one,
/// each on a line of its own, then an array of bytes, each of eight pixels of a row, the first in the lowest bit.
/// Every name begins with the picture's own. The picture is made only where the file holds all of its values.
XbmReading readXbm(std::string_view file);
