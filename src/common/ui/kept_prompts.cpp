/*
 * Holds each prompt window in its own unique_ptr, created on first access through madeOnce and
 * owned here rather than by a parent widget. window maps a script's object name to the same
 * accessors, so naming a window creates it. clear deletes every window made so far, and any
 * accessor called after that makes a fresh one.
 */
#include "common/ui/kept_prompts.h"

#include "common/ui/prompt_dialogs.h"
#include "common/ui/showing_window.h"

namespace quiz::ui {

KeptPrompts::KeptPrompts() = default;
KeptPrompts::~KeptPrompts() = default;

frmaMsgBox& KeptPrompts::message() { return madeOnce(message_); }
frmQuestion& KeptPrompts::yesNo() { return madeOnce(yesNo_); }
frmInput& KeptPrompts::oneLine() { return madeOnce(oneLine_); }
frmInputDoc& KeptPrompts::document() { return madeOnce(document_); }
frmInputList& KeptPrompts::list() { return madeOnce(list_); }
frmInputOrder& KeptPrompts::ordering() { return madeOnce(ordering_); }

// Names are compared exactly, case included; any other name gives null and creates nothing.
QWidget* KeptPrompts::window(const QString& objectName) {
  if (objectName == "frmaMsgBox") return &message();
  if (objectName == "frmQuestion") return &yesNo();
  if (objectName == "frmInput") return &oneLine();
  if (objectName == "frmInputDoc") return &document();
  if (objectName == "frmInputList") return &list();
  if (objectName == "frmInputOrder") return &ordering();
  return nullptr;
}

void KeptPrompts::clear() {
  message_.reset();
  yesNo_.reset();
  oneLine_.reset();
  document_.reset();
  list_.reset();
  ordering_.reset();
}

}  // namespace quiz::ui
