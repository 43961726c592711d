/*
 * Describes the grain panel to `ProfileTool`, which offers the profiles and shows the controls
 * added here while the choice is custom. Seven sliders set size, strength and tone, and two lists
 * set the character of the grain.
 */
#include "ui/tools/film_grain_tool.h"

#include "app/constants.h"
#include "ui/widgets/styled_combo_box.h"

FilmGrainTool::FilmGrainTool(ToolKind kind)
    : ProfileTool(kind, "Film Grain", velantor::tool_film_grain,
                  {.record = &State::grain_options,
                   .custom = &StateCaptions::grain_custom,
                   .noListMessage = "Grain: No profile repo found:",
                   .noProfileMessage = "Grain: No profile found with id"}) {}

void FilmGrainTool::addCustomControls() {
  addSlider("Size", STATE_FIELD(grain_options.scale), 1);
  addSlider("Amount", STATE_FIELD(grain_options.amount));
  addSlider("Resolution", STATE_FIELD(grain_options.resolution_factor));
  addSlider("Shadows", STATE_FIELD(grain_options.shadows));
  addSlider("Midtones", STATE_FIELD(grain_options.midtones));
  addSlider("Highlights", STATE_FIELD(grain_options.highlights));
  addSlider("Color", STATE_FIELD(grain_options.color));

  using velantor::states::Grain;
  // Labels and values pair up by position: Negative goes with `Grain::negative`, Positive with
  // `Grain::positive`. Change both lists together.
  const Choices<int> filmTypes{{"Negative", "Positive"}, {Grain::negative, Grain::positive}};
  const Choices<int> modes{{"Analogue", "Noise"}, {Grain::analogue, Grain::noise}};
  // The field names mislead here: the film type is kept in `resolution_type`, and `type` holds the
  // mode.
  keepOnReset(addChoice("Film Type", STATE_FIELD(grain_options.resolution_type), filmTypes, Unlisted::noRow));
  keepOnReset(addChoice("Mode", STATE_FIELD(grain_options.type), modes, Unlisted::noRow));
}
