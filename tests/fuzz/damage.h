#pragma once

#include <string>
#include <string_view>

/// What tells, independently of the editor's reader, that the picture of a file is damaged or incomplete, or that a
/// decoder warns of its directory or its colour profile: libjpeg, libpng and libtiff, used directly, decode JPEG, PNG
/// and TIFF files whole, and the scans, palette indices and profile parts are walked beside them; the files of the
/// other formats that the editor writes are measured against the bytes that their stated pixels need, and a BMP file's
/// runs and palette indices are walked so that each pixel is coded once and names a colour of the palette. Empty where
/// nothing tells so. `suffix` names the format, as ".jpg" does.
std::string damageIn(std::string_view file, std::string_view suffix);
