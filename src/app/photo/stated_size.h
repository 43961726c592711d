#pragma once

#include <QByteArray>
#include <QSize>
#include <string_view>

/// The size of the picture as the file's header states it, read before anything is decoded; empty where the editor
/// reads none so. Of a GIF file, its logical screen: Qt's reader makes a picture of it, whatever the frames in it, and
/// fills it before it decodes them. `format` is the one that Qt's reader takes the file for.
QSize statedSize(std::string_view file, const QByteArray& format);
