/*
 * Paints the current histogram as a filled luminance shape with three colour lines over it. A new
 * histogram on the stream only asks for a repaint; paintEvent then fetches the latest one and
 * records how long the drawing took.
 */
#include "ui/views/histogram_inspector.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "app/manager_registry.h"
#include "app/render/render_manager.h"
#include "app/stats_manager.h"
#include "gpu/histogram.h"

namespace {

// Follows the three colour channels, which are numbered 0 to 2 in the order of channel_colors.
constexpr std::size_t luminance_channel = 3;
constexpr QColor luminance_color(74, 74, 74);
constexpr std::array<QColor, 3> channel_colors{QColor(255, 71, 28, 200), QColor(0, 163, 42, 200),
                                               QColor(31, 129, 255, 200)};
constexpr std::size_t fewest_bins = 5;

/// A smooth line from one bottom corner to the other, as high as the square roots of the counts.
QPainterPath curve(velantor::Histogram::Channel counts, QSizeF size) {
  if (counts.size() < fewest_bins) return {};
  counts = velantor::scale_to_height(std::move(counts), 1);
  // Zero at both ends puts the path's ends on the bottom edge, so the fill closes along it.
  counts.front() = counts.back() = 0;

  const std::size_t last = counts.size() - 1;
  const auto point = [&](std::size_t bin) {
    // The root lifts low counts: a scaled count of 0.25 reaches half the height.
    return QPointF(size.width() * bin / last, size.height() * (1 - std::sqrt(counts[bin])));
  };
  QPainterPath path(point(0));
  // Each bin is a control point and each piece ends halfway to the next bin, so neighbouring
  // pieces share a tangent and join without a kink. The curve passes near the inner points, not
  // through them.
  for (std::size_t bin = 1; bin < last; ++bin) path.quadTo(point(bin), (point(bin) + point(bin + 1)) / 2);
  path.lineTo(point(last));
  return path;
}

}  // namespace

HistogramInspector::HistogramInspector(QWidget* parent)
    : QWidget(parent),
      histograms_(getManager<RenderManager>()->histogramStream().subscribe([this](const Proc&) { update(); })) {}

void HistogramInspector::paintEvent(QPaintEvent*) {
  const auto histogram = getManager<RenderManager>()->histogram();
  if (!histogram || histogram->get_bins() == 0) return;
  QElapsedTimer stopwatch;
  stopwatch.start();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The filled shape goes first, or it would cover the colour lines.
  painter.fillPath(curve(histogram->get_channel(luminance_channel), size()), luminance_color);
  for (std::size_t channel = 0; channel < channel_colors.size(); ++channel) {
    painter.strokePath(curve(histogram->get_channel(channel), size()), QPen(channel_colors[channel]));
  }
  getManager<StatsManager>()->histogramPaintMs = stopwatch.elapsed();
}
