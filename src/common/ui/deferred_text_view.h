#pragma once
// A plain text view whose text is named now and put in place when it is first needed: soon after
// the view is shown (at the latest when it is drawn), or when settle() is called before the text
// is read or changed from outside (a script's property access). A report of megabytes that a
// window closes over unseen then costs nothing to show.
#include <QPlainTextEdit>
#include <QString>
#include <functional>

class QObject;

namespace quiz::ui {

class DeferredTextView : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // The text the view holds from now on, made by source when first needed; the text the view
  // held before is gone.
  void setTextSource(std::function<QString()> source);
  // Puts a pending text in place (nothing when there is none).
  void settle();

 protected:
  void showEvent(QShowEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  std::function<QString()> pending_;
};

// settle() when the object is a DeferredTextView: called before anything outside the view reads
// or changes it.
void settleDeferredText(QObject& object);

}  // namespace quiz::ui
