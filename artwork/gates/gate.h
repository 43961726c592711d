#pragma once

#include <filesystem>

#include "artwork/drawing/noise.h"
#include "src/overscan/film_formats.h"

namespace artwork {

/// Draws unexposed film, clear where a camera's gate lets the picture through.
void draw_gate(const std::filesystem::path& path, const velantor::film_formats::Gate& gate, float corner_radius,
               Random random);

/// Draws a frame that is clear all over.
void draw_empty_gate(const std::filesystem::path& path, const velantor::film_formats::Gate& gate);

}  // namespace artwork
