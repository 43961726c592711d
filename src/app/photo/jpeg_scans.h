#pragma once

#include <string>
#include <string_view>

// What the scans of a JPEG file state that they code, against what its frame holds: where libjpeg says nothing, a
// picture can still lack a part that its decoder fills in.

/// What of the picture of a JPEG file its scans leave out, where its decoder fills it in without a word: a component
/// or a coefficient that no scan codes, or none to its last bit, a quantization table that holds a zero, or coded data
/// that ends before its last block. In words that follow "Part of the picture is damaged or missing ("; empty where
/// the file codes all of its picture, and for a file that is not a JPEG file.
std::string jpegUncoded(std::string_view file);

/// How the frame of a JPEG file codes its pixels where libjpeg decodes none of them, in words that follow "The JPEG
/// file holds its pixels", such as "as 12-bit samples" or "in lossless coding"; empty where it decodes them, and for a
/// file that is not a JPEG file.
std::string jpegUndecodable(std::string_view file);
