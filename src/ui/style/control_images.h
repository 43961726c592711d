#pragma once

#include <QPixmap>
#include <QString>

/// The control image of that name, such as "ArrowDown" or "stateFavorite", in the resolution that suits the pixel
/// ratio. The pixmap carries its own ratio, so both resolutions have the same size on the screen.
QPixmap controlImage(const QString& name, double pixelRatio);
