#pragma once

#include <string>
#include <string_view>

// XPM files, whose strings state the size, the colours and the rows of pixels: Qt's reader makes up a pixel that a row
// lacks, a colour that it does not know and the colour of a pixel that names none.

bool isXpmFile(std::string_view file);

/// Whether an XPM file holds fewer rows than it states, or a row of fewer pixels.
bool xpmShorterThanItsPixels(std::string_view file);

/// The symbolic name of the first colour of an XPM file that has no other value, such as "s background"; empty for
/// none. The format leaves it to the program that shows the picture to give a colour for the name: Qt's reader and
/// Pillow refuse such a file, ImageMagick takes the name for that of a colour, gdk-pixbuf makes it transparent.
std::string xpmSymbolOnly(std::string_view file);

/// What of an XPM file's colours Qt's reader cannot read as the file states them, in words for the user; empty for
/// none. For a file whose strings are all there.
std::string xpmColourFlaw(std::string_view file);
