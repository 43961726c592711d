#pragma once

#include <QByteArray>
#include <QSize>
#include <string>
#include <string_view>

#include "app/photo/photo.h"
#include "base/error.h"

/// Reads with Qt, or else with OpenCV, and converts no colours. The error's message is for the user. A picture whose
/// header states a side longer than `largestSide` is refused before it is decoded; 0 for no limit.
velantor::Expected<Photo> readPhoto(const std::string& path, int largestSide = 0);

/// Why a picture of this size, upright, cannot be shown by a graphics device that takes at most `largestSide` pixels
/// a side, in words for the user; no error where it can, or where `largestSide` is 0.
velantor::Error exceedingSide(QSize size, int largestSide);

/// The size of the picture, as it is stored, that `readPhoto` would decode from the bytes of a file of that format;
/// empty where it decodes none. `path` names the file in the log.
QSize decodedSize(std::string_view file, const QByteArray& format, const std::string& path);

/// Lets Qt's reader decode pictures as large as `readPhoto` takes. The limit is the process's: set it once, where the
/// program starts.
void raiseDecoderLimits();
