#pragma once

#include <string>
#include <string_view>

// TGA files, which Qt's reader knows only by the footer that version 2 of the format added, and of which it reads a
// few kinds only, and some of those wrongly. No other decoder of the editor's reads them.

/// Why Velantor does not open a TGA file, in a sentence for the user: a kind that Qt's reader cannot read, or reads
/// as another picture than the file holds. Empty for a file that it reads as it stands, and for one that is not a TGA
/// file. One without the footer is known by its name alone, which `named` tells, and by a header of the format.
std::string tgaRefusal(std::string_view file, bool named);
