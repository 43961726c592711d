/*
 * Stacks the tools in one column inside a scroll area without visible bars. The column has a fixed
 * width and takes its height from the tools. The panel has no layout of its own, so `resizeEvent`
 * fits the scroll area to it.
 */
#include "ui/panels/tools_panel.h"

#include <QVBoxLayout>

#include "ui/panels/paint_panel.h"
#include "ui/style/metrics.h"
#include "ui/tools/bloom_tool.h"
#include "ui/tools/color_head_tool.h"
#include "ui/tools/expand_tool.h"
#include "ui/tools/film_compression_tool.h"
#include "ui/tools/film_damage_tool.h"
#include "ui/tools/film_developer_tool.h"
#include "ui/tools/film_grain_tool.h"
#include "ui/tools/halation_tool.h"
#include "ui/tools/overscan_tool.h"
#include "ui/tools/print_tool.h"
#include "ui/tools/source_tool.h"
#include "ui/tools/vignette_tool.h"
#include "ui/widgets/scroll_area.h"

ToolsPanel::ToolsPanel(QWidget* parent) : QWidget(parent) {
  auto* scrollArea = new ScrollArea(this);
  scrollArea->setFrameStyle(QFrame::NoFrame);
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setWidgetResizable(true);
  scrollArea_ = scrollArea;

  auto* column = new PaintPanel(scrollArea);
  column->setFixedWidth(side_panel_width);
  scrollArea->setWidget(column);

  auto* layout = new QVBoxLayout(column);
  // Keeps the column at least as high as its tools need. The scroll area resizes its widget to the
  // viewport, and this minimum stops it from squeezing the tools, which leaves something to
  // scroll.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(0);
  layout->setContentsMargins({});

  using enum ToolKind;
  // The order of this list is the order on the screen, so the `top` and `bottom` kinds belong at
  // its ends.
  for (Tool* tool : std::initializer_list<Tool*>{
           new SourceTool(top), new FilmDeveloperTool(middle), new FilmCompressionTool(middle), new ExpandTool(middle),
           new PrintTool(middle), new ColorHeadTool(middle), new FilmGrainTool(middle), new HalationTool(middle),
           new BloomTool(middle), new FilmDamageTool(middle), new OverscanTool(middle), new VignetteTool(bottom)}) {
    tool->init();
    layout->addWidget(tool);
  }
}

void ToolsPanel::resizeEvent(QResizeEvent*) { scrollArea_->setFixedSize(size()); }
