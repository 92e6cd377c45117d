/*
 * Runs each launched program as a child process and waits for it, keeping the window repainted but
 * disabled until the program has finished. In a replay the child gets the pending child-actions
 * file, the seed and a transcript path in a temporary folder. After the child ends, its transcript
 * lines are copied into the launcher's transcript between "launch" and "ended". The child-actions
 * file is used once, so each launch needs its own child-actions action beforehand.
 */
#include "launcher/ui/program_starter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/ui/qt_text.h"
#include "launcher/ui/launcher_replay.h"

namespace quiz::ui {

namespace {

// A transcript field as written (\n, \t, \\) back to its text.
std::string unescapeField(std::string_view field) {
  // A backslash escapes the next character: "\n" becomes CR LF, "\t" a tab, and any other
  // character stands for itself ("\\" gives one backslash). A lone backslash at the very end is
  // kept as it is.
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[++i];
      if (next == 'n')
        out += "\r\n";
      else if (next == 't')
        out += '\t';
      else
        out += next;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Each line of a child's transcript as its event and fields (Windows-1252 texts).
void copyTranscript(const std::string& file, LauncherReplay& replay) {
  std::string text;
  // A transcript that cannot be read adds no lines; the caller still writes "ended".
  if (!paths::readFile(file, text, paths::kMaxTextFileBytes)) return;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
      const size_t tab = line.find('\t', from);
      fields.push_back(cp1252::fromUtf8(unescapeField(line.substr(from, tab == std::string::npos ? tab : tab - from))));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    // Each non-empty line yields at least one field, so the first field is always there to serve
    // as the event.
    const std::string event = fields.front();
    fields.erase(fields.begin());
    replay.recordFields(event, fields);
  }
}

}  // namespace

launcher::ProgramRun QtProgramStarter::runAndWait(const launcher::LaunchCommand& command) {
  QStringList arguments;
  QTemporaryDir scratch;
  std::string transcript;
  const std::string programName = QFileInfo(qpath(command.program)).fileName().toStdString();
  // The replay options come before the command's own arguments, and the child-actions file is
  // cleared so a later launch cannot reuse it.
  if (replay_) {
    if (childActions_.empty())
      replay_->fail("the launch of " + programName + " needs a child-actions action before it");
    transcript = scratch.path().toStdString() + "/transcript.tsv";
    arguments << "--replay" << qpath(childActions_) << "--transcript" << qpath(transcript);
    if (seed_) arguments << "--seed" << QString::number(*seed_);
    childActions_.clear();
  }
  for (const std::string& a : command.arguments) arguments << qpath(a);

  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setWorkingDirectory(qpath(command.workingFolder));
  process.setProgram(qpath(command.program));
  process.setArguments(arguments);
  // The command must have at least one argument here, since its first one goes into the "launch"
  // line.
  if (replay_) replay_->record("launch", {cp1252::fromUtf8(programName), cp1252::fromUtf8(command.arguments.front())});
  process.start();
  // Waits without a time limit; a program that cannot be started gives "ended -1" and a failed run
  // carrying Qt's error text.
  if (!process.waitForStarted(-1)) {
    if (replay_) replay_->record("ended", {"-1"});
    return {false, -1, fromQs(process.errorString())};
  }
  // The window repaints but takes no input until the program has ended.
  const bool wasEnabled = window_ && window_->isEnabled();
  if (window_) window_->setEnabled(false);
  // Events are handled for up to 50 ms, then the process is waited on for up to 50 ms, in turns,
  // so the window repaints while the child runs.
  while (process.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    process.waitForFinished(50);
  }
  // Restores the earlier enabled state instead of forcing it on; QPointer becomes null if the
  // window is gone.
  if (window_) window_->setEnabled(wasEnabled);
  // A crash reports -1 instead of an exit code.
  const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  if (replay_) {
    // The scratch folder holding the transcript lasts until this method returns, so the transcript
    // is copied before it goes.
    copyTranscript(transcript, *replay_);
    replay_->record("ended", {std::to_string(code)});
  }
  return {true, code, {}};
}

}  // namespace quiz::ui
