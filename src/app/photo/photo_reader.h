#pragma once

#include <QByteArray>
#include <QSize>
#include <string>
#include <string_view>

#include "app/photo/photo.h"
#include "base/error.h"

/// Reads with Qt, or else with OpenCV, and converts no colours. The error's message is for the user.
velantor::Expected<Photo> readPhoto(const std::string& path);

/// The size of the picture, as it is stored, that `readPhoto` would decode from the bytes of a file of that format;
/// empty where it decodes none. `path` names the file in the log.
QSize decodedSize(std::string_view file, const QByteArray& format, const std::string& path);

/// Lets Qt's reader decode pictures as large as `readPhoto` takes. The limit is the process's: set it once, where the
/// program starts.
void raiseDecoderLimits();
