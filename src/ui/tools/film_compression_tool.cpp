/*
 * Binds a switch and four sliders to `film_compression`; the class adds no handling of its own, so
 * loading, saving and resetting are left to `Tool`.
 */
#include "ui/tools/film_compression_tool.h"

#include "app/constants.h"

FilmCompressionTool::FilmCompressionTool(ToolKind kind)
    : Tool(kind, "Film Compression", velantor::tool_film_compression) {}

void FilmCompressionTool::addContents() {
  bindSwitch(STATE_FIELD(film_compression.enabled));
  addSlider("Impact", STATE_FIELD(film_compression.impact));
  addSlider("White Point", STATE_FIELD(film_compression.white_point), 100);
  addSlider("Tonal Range", STATE_FIELD(film_compression.range), 50);
  addSlider("Color Density", STATE_FIELD(film_compression.color_density), 50);
}
