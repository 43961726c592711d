#include "ui/panels/function_panel.h"

#include <QVBoxLayout>

#include "app/manager_registry.h"
#include "app/ui_manager.h"
#include "ui/lists/film_profiles_scroll_view.h"
#include "ui/lists/presets_scroll_view.h"
#include "ui/style/style_sheets.h"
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

FunctionPanel::FunctionPanel(QWidget* parent) : QWidget(parent) {
  pages_.add(velantor::function_panel_presets, new PresetsPanel(this));
  pages_.add(velantor::function_panel_profiles, new FilmProfilesPanel(this));
  uiStates_ = getManager<UIManager>()->uiStateObservable().subscribe([this](const UIState& state) {
    pages_.show(state.functionPanel);
    setVisible(!state.functionPanel.empty());
  });
}

void FunctionPanel::paintEvent(QPaintEvent*) { paintStyledBackground(this); }
