// Times what the editor pays for one edit. Beside the time, each row gives `passes`, its time in bare passes over the
// 24-megapixel picture, and `cpu_passes`, the same in processor time, which other work on the machine disturbs less.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <ctime>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/render/thumbnail_states.h"
#include "bench/workbench.h"
#include "gpu/pass_kernel.h"

namespace velantor::bench {
namespace {

constexpr QSize size_6mp(3000, 2000);
constexpr QSize size_24mp(6000, 4000);
constexpr QSize size_48mp(8485, 5657);
constexpr QSize thumbnail_size(124, 124);

using Work = std::function<void()>;

/// In seconds.
struct Cost {
  double real;
  double cpu;
};

/// The mean cost of the work, after one warm-up, for as long as `goes_on` says.
Cost cost_of(const Work& work, const std::function<bool()>& goes_on) {
  work();
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu_start = std::clock();
  int runs = 0;
  for (; goes_on(); ++runs) work();
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
  return {real.count() / runs, static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC / runs};
}

Work bare_pass(const Workbench& bench) {
  const TextureDesc desc{.width = size_24mp.width(), .height = size_24mp.height()};
  const Texture source = desc.make(bench.queue());
  const Texture destination = desc.make(bench.queue());
  constexpr bool wait = true;
  PassKernel(bench.queue(), destination, source, wait).process();  // Memory that was never written reads too fast.
  return [=, &bench] { PassKernel(bench.queue(), source, destination, wait).process(); };
}

/// Moves a slider and renders, up to the picture that the window gets. The push slider is the dearest of the default
/// look: between two stops it takes two of the film's tables.
QImage render(VelantorProcessor& processor, State& state, const void* queue) {
  constexpr float step = 0.01f;
  state.film.iso_index = state.film.iso_index == step ? 2 * step : step;
  if (!processor.process(state, queue, true)) throw std::runtime_error("A render failed");
  return processor.getOutputImage();
}

Work preview(Workbench& bench, Look look, QSize size) {
  // The window holds on to a picture until it has the next.
  return [&processor = bench.processor(size), state = bench.edit(look, size), queue = bench.queue(),
          shown = QImage()]() mutable { shown = render(processor, state, queue); };
}

Work grain_thumbnail(const Workbench& bench) {
  PresetEntry preset;
  preset.record.state = bench.edit(analogue_grain, thumbnail_size);
  return [state = presetThumbnailState(preset), source = bench.photograph(thumbnail_size), &bench]() mutable {
    VelantorProcessor processor;
    if (!processor.cropAndResize(source, source.width(), source.height())) throw std::bad_alloc();
    render(processor, state, bench.queue());
  };
}

/// Registers the rows and gives them their common unit.
class Table {
 public:
  explicit Table(Workbench& bench)
      : bench_(bench), unit_(cost_of(bare_pass(bench), [left = short_runs]() mutable { return left-- > 0; })) {}

  void add_short(const std::string& name, Work (*prepare)(const Workbench&)) const {
    add(name, short_runs, [this, prepare] { return prepare(bench_); });
  }

  void add_preview(const std::string& name, Look look, QSize size = size_24mp) const {
    add(name, preview_runs, [this, look, size] { return preview(bench_, look, size); });
  }

 private:
  static constexpr int short_runs = 40;
  static constexpr int preview_runs = 5;

  void add(const std::string& name, int runs, const std::function<Work()>& prepare) const {
    const auto row = [this, prepare](benchmark::State& state) {
      const Cost cost = cost_of(prepare(), [&] { return state.KeepRunning(); });
      state.counters["passes"] = cost.real / unit_.real;
      state.counters["cpu_passes"] = cost.cpu / unit_.cpu;
    };
    benchmark::RegisterBenchmark(name.c_str(), row)
        ->Iterations(runs)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }

  Workbench& bench_;
  Cost unit_;
};

void run() {
  Workbench bench;
  const Table table(bench);
  table.add_short("bare_pass", bare_pass);
  table.add_preview("default_look", default_look);
  table.add_preview("full_look", full_look);
  table.add_short("grain_thumbnail", grain_thumbnail);
  for (const auto& [name, look] : effects()) table.add_preview(name, look);
  for (const auto& [suffix, size] : {std::pair("_6mp", size_6mp), std::pair("_48mp", size_48mp)}) {
    table.add_preview(std::string("default_look") + suffix, default_look, size);
    table.add_preview(std::string("full_look") + suffix, full_look, size);
  }
  benchmark::RunSpecifiedBenchmarks();
}

}  // namespace
}  // namespace velantor::bench

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  velantor::bench::run();
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
