#pragma once

#include <QProcess>

/// An X server without a monitor, for as long as the object lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
    while (!server_.canReadLine() && server_.waitForReadyRead()) {
    }
    name_ = ":" + server_.readLine().trimmed();
  }

  ~VirtualDisplay() { stop(); }

  void stop() {
    server_.terminate();
    server_.waitForFinished();
  }

  /// The value for "DISPLAY".
  const QByteArray& name() const { return name_; }

 private:
  QProcess server_;
  QByteArray name_;
};
