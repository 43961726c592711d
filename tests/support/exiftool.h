#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <string>

/// Runs ExifTool, the independent reader and writer of metadata, on a file and returns what it prints.
inline QByteArray exiftool(const std::string& path, const QStringList& arguments) {
  QProcess process;
  process.start("exiftool", QStringList{"-q", "-n", "-overwrite_original"} + arguments << QString::fromStdString(path));
  EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}
