#pragma once

#include <QImage>
#include <QImageIOHandler>

/// What must be done to a file's pixels to show them upright: first mirror and flip, then a quarter turn clockwise.
using Orientation = QImageIOHandler::Transformations;

/// None for a value outside 1 to 8.
Orientation orientationFromExif(long value);

QImage toUpright(const QImage& stored, Orientation orientation);
QImage toStored(const QImage& upright, Orientation orientation);
