// Measures what the editor holds in memory for a photograph from a camera. First the peak resident memory of the editor
// from its start to its exit, with OK pressed, on a TIFF of 8 and one of 16 bits a channel, a PNG, a JPEG and a lossy
// WebP, each of 6000 x 4000 and of 12000 x 8000 pixels, with grain, halation, bloom and vignette on, or with the
// default edit. OK must write each of them; the time from the key to the exit and the size of the file that it wrote
// are given beside the peak. Then, in this process, whether the memory of a render goes back to what the full look
// needs after every row of the benchmark has been rendered in turn, as the editor lets go of it.
//
//   velantor_memory [--default] [PHOTOGRAPH [SUFFIX...]]
//       PHOTOGRAPH: a photograph to scale to both sizes; without one, the sample picture. With suffixes such as
//       "jpg webp", only the files of those kinds. With --default, OK is pressed on the default edit, a film and a
//       print, in place of the full look.
//
// Needs Xvfb and xdotool, like the tests of the editor. Reads the memory of processes from /proc, so it runs on Linux.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/library/default_state.h"
#include "app/manager_registry.h"
#include "app/photo/photo_reader.h"
#include "app/settings_manager.h"
#include "base/folders.h"
#include "bench/looks.h"
#include "bench/workbench.h"
#include "processor/crop.h"
#include "processor/memory.h"
#include "state/preset_file.h"

namespace velantor::bench {
namespace {

constexpr double gigabyte = 1 << 30;
constexpr double megabyte = 1 << 20;

/// A field of /proc/PID/status in bytes, or nothing once the process has ended.
std::optional<double> status_bytes(qint64 pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return 1024.0 * std::stod(line.substr(field.size() + 1));
  }
  return std::nullopt;
}

/// The editor on a display of its own, worked with keys from outside.
class Editor {
 public:
  explicit Editor(const QString& photo) {
    display_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
    while (!display_.canReadLine() && display_.waitForReadyRead()) {
    }
    environment_.insert("DISPLAY", ":" + display_.readLine().trimmed());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    QFile::remove(QString::fromStdString(logFilePath()));

    editor_.setProcessEnvironment(environment_);
    editor_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor_.start(QCoreApplication::applicationDirPath() + "/velantor", {photo});
    if (!editor_.waitForStarted()) throw std::runtime_error("The editor did not start");
  }

  ~Editor() {
    editor_.kill();
    editor_.waitForFinished();
    display_.terminate();
    display_.waitForFinished();
  }

  /// Waits until the log shows `text`, or the editor ends.
  bool wait_for_log(const std::string& text) {
    while (running()) {
      QFile log(QString::fromStdString(logFilePath()));
      if (log.open(QIODevice::ReadOnly) && log.readAll().contains(text.c_str())) return true;
    }
    return false;
  }

  /// Starts the clock that `seconds_since_key` reads.
  void press(const QString& key) {
    QString window;
    while (running() &&
           (window = xdotool({"search", "--onlyvisible", "--limit", "1", "--name", "^Velantor$"})).isEmpty()) {
    }
    xdotool({"windowfocus", "--sync", window});
    QThread::msleep(300);  // Qt activates the window in a later turn of its event loop.
    xdotool({"key", key});
    since_key_.start();
  }

  int exit_code() {
    while (running()) {
    }
    return editor_.exitStatus() == QProcess::NormalExit ? editor_.exitCode() : -1;
  }

  /// From the last key that `press` sent; at the exit once `exit_code` has returned.
  double seconds_since_key() {
    if (!since_exit_) since_exit_ = since_key_.elapsed() / 1000.0;
    return *since_exit_;
  }

  /// The most that was resident at once while the editor ran.
  double peak() const { return peak_; }

 private:
  /// Also notes the peak, which the system keeps for as long as the process lives.
  bool running() {
    if (const auto peak = status_bytes(editor_.processId(), "VmHWM")) peak_ = std::max(peak_, *peak);
    editor_.waitForFinished(5);
    const bool still = editor_.state() != QProcess::NotRunning;
    if (!still && since_key_.isValid() && !since_exit_) since_exit_ = since_key_.elapsed() / 1000.0;
    return still;
  }

  QString xdotool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start("xdotool", arguments);
    tool.waitForFinished();
    return tool.readAllStandardOutput().trimmed();
  }

  QProcess display_;
  QProcess editor_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
  double peak_ = 0;
  QElapsedTimer since_key_;
  std::optional<double> since_exit_;
};

/// A kind of file that hosts hand over, and how to write a picture as one.
struct FileKind {
  const char* name;
  const char* suffix;
  bool (*write)(const QImage& picture, const QString& path);
};

bool write_with_qt(const QImage& picture, const QString& path) { return picture.save(path); }

/// As a raw converter or a scanner writes it, with three samples a pixel.
bool write_tiff_16(const QImage& picture, const QString& path) {
  const QImage bgr = picture.rgbSwapped();
  const cv::Mat eight(bgr.height(), bgr.width(), CV_8UC3, const_cast<uchar*>(bgr.constBits()), bgr.bytesPerLine());
  cv::Mat sixteen;
  eight.convertTo(sixteen, CV_16U, 257);
  return cv::imwrite(path.toStdString(), sixteen);
}

const FileKind file_kinds[] = {
    {"TIFF 8 bits", "tif", write_with_qt}, {"TIFF 16 bits", "tif", write_tiff_16}, {"PNG", "png", write_with_qt},
    {"JPEG", "jpg", write_with_qt},        {"WebP", "webp", write_with_qt},  // lossy, at the default quality of Qt's
                                                                             // writer
};

/// What one run of the editor took, on a copy of the picture with the last session's edit, OK pressed.
struct EditorRun {
  double peak;             ///< Bytes resident at once, from the start to the exit.
  double ok_seconds;       ///< From the key to the exit: the final render, the encoding, the checks and the writing.
  qint64 before, written;  ///< The sizes of the file as it was given and as OK wrote it, in bytes.
};

EditorRun run_editor(const QImage& picture, const FileKind& kind, const QString& folder) {
  const QString photo = folder + "/photo." + kind.suffix;
  if (!kind.write(picture, photo)) throw std::runtime_error("The photograph could not be written");
  const qint64 before = QFileInfo(photo).size();
  Editor editor(photo);
  if (!editor.wait_for_log("Create Reduced Processor - done")) throw std::runtime_error("The editor showed nothing");
  editor.press("Return");
  if (editor.exit_code() != 1) throw std::runtime_error(std::string("OK did not write the ") + kind.name + " file");
  const EditorRun run{editor.peak(), editor.seconds_since_key(), before, QFileInfo(photo).size()};
  QFile::remove(photo);
  return run;
}

/// The last session is what the editor opens with.
void prepare_editor(Look look) {
  const auto settings = getManager<SettingsManager>();
  settings->enableLog = true;  // The log tells when the preview is there.
  settings->save();
  PresetEntry session(makeDefaultStateRecord());
  look(session.record.state);
  if (!writePresetFile(session, lastStateFilePath())) throw std::runtime_error("The last session could not be written");
}

double resident() { return status_bytes(QCoreApplication::applicationPid(), "VmRSS").value_or(0); }

/// Renders like the editor, which lets go of the memory that an edit did not use.
double resident_after(Workbench& bench, QSize size, Look look) {
  State state = bench.edit(look, size);
  if (!bench.processor(size).process(state, bench.queue(), true)) throw std::runtime_error("A render failed");
  release_memory_unused_by(state);
  return resident();
}

void run(const QString& photograph, Look look, const QStringList& suffixes) {
  Workbench bench;
  prepare_editor(look);
  const QTemporaryDir folder;
  const QImage source = photograph.isEmpty() ? QImage() : QImage(photograph);
  if (!photograph.isEmpty() && source.isNull()) throw std::runtime_error("The photograph could not be read");

  std::printf("%-14s %-14s %12s %16s %12s %12s %12s\n", "photograph", "file", "editor peak", "bytes a pixel",
              "OK to exit", "file given", "file written");
  // A first run builds the program for the device, which the editor then keeps.
  run_editor(bench.photograph({96, 64}), file_kinds[0], folder.path());
  for (const QSize size : {QSize(6000, 4000), QSize(12000, 8000)}) {
    const QImage picture =
        (source.isNull() ? bench.photograph(size) : cropAndResizeImage(source, size.width(), size.height()))
            .convertToFormat(QImage::Format_RGB888);
    for (const FileKind& kind : file_kinds) {
      if (!suffixes.isEmpty() && !suffixes.contains(kind.suffix)) continue;
      const EditorRun run = run_editor(picture, kind, folder.path());
      std::printf("%5d x %-6d %-14s %9.2f GB %16.0f %10.2f s %9.1f MB %9.1f MB\n", size.width(), size.height(),
                  kind.name, run.peak / gigabyte, run.peak / (static_cast<double>(size.width()) * size.height()),
                  run.ok_seconds, run.before / megabyte, run.written / megabyte);
      std::fflush(stdout);
    }
  }

  const QSize size(6000, 4000);
  const double full = resident_after(bench, size, full_look);
  for (const auto& [name, look] : effects()) resident_after(bench, size, look);
  const double after_all = resident_after(bench, size, full_look);
  std::printf(
      "\nresident after the full look at %d x %d: %.2f GB; after every effect in turn and then it: %.2f GB "
      "(%+.0f %%)\n",
      size.width(), size.height(), full / gigabyte, after_all / gigabyte, 100 * (after_all / full - 1));
}

}  // namespace
}  // namespace velantor::bench

int main(int argc, char** argv) try {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication application(argc, argv);
  raiseDecoderLimits();
  const bool plain = argc > 1 && std::string_view(argv[1]) == "--default";
  const int photograph = plain ? 2 : 1;
  QStringList suffixes;
  for (int i = photograph + 1; i < argc; ++i) suffixes << QString::fromLocal8Bit(argv[i]);
  velantor::bench::run(argc > photograph ? QString::fromLocal8Bit(argv[photograph]) : QString(),
                       plain ? velantor::bench::default_look : velantor::bench::full_look, suffixes);
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
