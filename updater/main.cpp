/*
 * Installs the films and prints that lie beside the program in the library of the given
 * application id. main() checks the arguments, builds an Installer from the id, the profile key
 * and a hash of the program file, and runs it on the Resources folder. Progress goes to standard
 * output and complaints to standard error.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "base/files.h"
#include "base/folders.h"
#include "base/hash.h"
#include "updater/installer.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "Moskarin: " << message << '\n';
  return EXIT_FAILURE;
}

/// The film model is part of this program, so a new build of it bakes every recipe anew.
std::string model_version() {
  // The path is known only while a QCoreApplication exists, so main() creates that first.
  const auto program = velantor::read_file(QCoreApplication::applicationFilePath().toStdString());
  return std::to_string(velantor::fnv1a(program.value_or("")));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // The progress goes where the editor's output goes, which nobody may be reading.
#endif
  const QCoreApplication application(argc, argv);
  const QCommandLineOption id("c", "The application id, which names the library's folder.", "id",
                              QString::fromStdString(velantor::applicationId()));
  QCommandLineParser parser;
  parser.setApplicationDescription("Installs the bundled films and prints in the user's library.");
  parser.addHelpOption();
  parser.addOptions({id,
                     {"l", "The product's label. Accepted for the editor's sake.", "label"},
                     {"t", "The product's title. Accepted for the editor's sake.", "title"},
                     {"p", "Install the profiles, which is also the default."}});
  // Prints the help or an error and exits by itself when asked for help or given an unknown
  // option.
  parser.process(application);
  if (!parser.positionalArguments().isEmpty()) {
    return fail("Unexpected argument " + parser.positionalArguments().first().toStdString());
  }
  // The id becomes part of a path. "film.v1" passes, while "../film", "a/b" and ".film" do not.
  if (!QRegularExpression(R"(\A\w[\w.-]*\z)").match(parser.value(id)).hasMatch()) {
    return fail("The application id must be a plain folder name");
  }

  const velantor::updater::Installer installer(velantor::platform::User(parser.value(id).toStdString()),
                                               velantor::lut_key(), model_version(), std::cout);
  const QString resources = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources");
  int exit_code = EXIT_SUCCESS;
  // Prints every error. One is enough for a failing exit code, even if the other recipes were
  // installed.
  for (const velantor::Error& error : installer.install(resources.toStdString())) exit_code = fail(error.message());
  return exit_code;
}
