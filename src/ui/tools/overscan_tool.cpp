/*
 * Builds the overscan panel, whose gate lists come from the gate repository and whose other lists
 * come from fixed option tables. The state keeps ids and mode values, while the lists show
 * captions.
 */
#include "ui/tools/overscan_tool.h"

#include "app/constants.h"
#include "overscan/gate_repo.h"
#include "state/option_lists.h"
#include "ui/widgets/styled_combo_box.h"

OverscanTool::OverscanTool(ToolKind kind) : Tool(kind, "Overscan", velantor::tool_expand) {}

void OverscanTool::addContents() {
  bindSwitch(STATE_FIELD(overscan.enabled));
  const velantor::gate_repo& repository = velantor::impl::gate_repo_instance();
  Choices<std::string> formats, shapes;
  // The repository is searched by key, but the state stores the gate's own `id`, so that is what
  // goes with the caption.
  for (const auto key : repository.get_ids()) formats.add(repository.get(key)->caption, repository.get(key)->id);
  // The shapes are taken from the default gate, once, and do not change with the chosen gate type.
  // The lookup is not checked for null, so the repository must hold that gate.
  for (const auto& shape : repository.get(velantor::default_film_gate_hash())->gates) shapes.add(shape.name, shape.id);

  addChoice("Gate Type", STATE_FIELD(overscan.id), formats)->fixPopupWidth(220);
  addChoice("Gate Shape", STATE_FIELD(overscan.gate_shape_id), shapes);
  addChoice("Perforation Mode", STATE_FIELD(overscan.perforation_mode),
            Choices<int>{velantor::perforation_mode_names, velantor::perforation_modes});
  addChoice("Film Orientation", STATE_FIELD(overscan.film_orientation),
            Choices<int>{velantor::film_orientation_names, velantor::film_orientations});
  addSlider("Exposure", STATE_FIELD(overscan.exposure), {-2, 2});
  addSlider("Scale", STATE_FIELD(overscan.scale));
  addSlider("Lens Zoom", STATE_FIELD(overscan.lens_zoom), 100);
  addSlider("Offset X", STATE_FIELD(overscan.offset_x));
  addSlider("Offset Y", STATE_FIELD(overscan.offset_y));
  addSlider("Gate Defocus", STATE_FIELD(overscan.gate_defocus));
}
