#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// PAM files, which Qt's reader does not know; OpenCV's decoder reads a few kinds of them right, and others as other
// pictures.

bool isPamFile(std::string_view file);

/// The width and height that the header states; none where it is not as the format's.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pamSize(std::string_view file);

/// How OpenCV's decoder reads a PAM file.
struct PamDecoding {
  /// Why Velantor does not open it, in a sentence for the user; empty where it does.
  std::string refusal;
  /// Of RGB, which the decoder gives in the order of blue, green and red, as it does the pixels of its other formats,
  /// but leaves in the file's order of red, green and blue.
  bool swapsRedAndBlue = false;
};

/// Of a file whose header is not as the format's, none: the decoder is left to judge it.
PamDecoding pamDecoding(std::string_view file);
