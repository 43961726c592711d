/*
 * Fills the left column with two pages, each a tool stacked on its list, and registers them under
 * the keys that `UIState::functionPanel` is compared with; the base class does the switching.
 */
#include "ui/panels/function_panel.h"

#include <QVBoxLayout>

#include "app/ui_state.h"
#include "ui/lists/film_profiles_scroll_view.h"
#include "ui/lists/presets_scroll_view.h"
#include "ui/tools/film_profile_tool.h"
#include "ui/tools/presets_tool.h"

namespace {

template <class PageTool, class List>
void stackToolOverList(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(0);
  layout->setContentsMargins({});

  auto* tool = new PageTool(ToolKind::single);
  layout->addWidget(tool);
  // The layout has already made `page` the tool's parent, so `init` runs on a tool that is in
  // place.
  tool->init();
  layout->addWidget(new List(page));
}

}  // namespace

FilmProfilesPanel::FilmProfilesPanel(QWidget* parent) : QWidget(parent) {
  stackToolOverList<FilmProfileTool, FilmProfilesScrollView>(this);
}

PresetsPanel::PresetsPanel(QWidget* parent) : QWidget(parent) {
  stackToolOverList<PresetsTool, PresetsScrollView>(this);
}

FunctionPanel::FunctionPanel(QWidget* parent) : KeyedPanel(&UIState::functionPanel, parent) {
  addPage(velantor::function_panel_presets, new PresetsPanel(this));
  addPage(velantor::function_panel_profiles, new FilmProfilesPanel(this));
}
