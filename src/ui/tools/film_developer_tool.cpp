/*
 * Binds the developer's switch and its contrast, gamma and colour sliders to `input.developer`,
 * and leaves all further handling of the values to `Tool`.
 */
#include "ui/tools/film_developer_tool.h"

#include "app/constants.h"

FilmDeveloperTool::FilmDeveloperTool(ToolKind kind) : Tool(kind, "Film Developer", velantor::tool_film_developer) {}

void FilmDeveloperTool::addContents() {
  bindSwitch(STATE_FIELD(input.developer.enabled));
  addSlider("Contrast Boost", STATE_FIELD(input.developer.contrast));
  addSlider("Gamma Correction", STATE_FIELD(input.developer.midtone_point));
  addSlider("Color Separation", STATE_FIELD(input.developer.color_contrast), 100);
  addSlider("Color Boost", STATE_FIELD(input.developer.color_boost));
}
