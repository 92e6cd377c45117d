#pragma once
// frmFullExhibit: the question's exhibit picture in a frameless window sized by the picture, with
// its Close button on a strip above the picture. A press on the picture or the window moves it.
#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace quiz::ui {

class frmFullExhibit : public QDialog {
  Q_OBJECT
 public:
  explicit frmFullExhibit(QWidget* parent = nullptr);

  // Loads the picture (a native path); false when it cannot be read, in which case the window says
  // so in the picture's place. The window takes the picture's size plus its frame, within the
  // screen (a larger picture is scaled down to fit).
  // sizeFor, when given, turns the picture's own size into the size it is stretched to (the
  // script's showimage sizes).
  bool loadPicture(const std::string& nativePath, const std::string& shownName,
                   const std::function<QSize(QSize)>& sizeFor = {});
  // The caption of the Close button for this showing ("" keeps its caption); applied on
  // activation, the caption before it comes back when the window hides.
  void setPendingCloseCaption(const std::string& caption) { pendingCaption_ = caption; }
  // A kept window shown again: the next show centres it and runs its load block again.
  void startShowing() { loaded_ = false; }
  void endShowing() {}

  QLabel* picture() const { return Image1_; }
  QPushButton* closeButton() const { return cmdClose_; }

  // The parts of the window around the picture, in pixels.
  static constexpr int kFrame = 2;       // border on each side
  static constexpr int kStrip = 38;      // the strip that holds Close, above the picture

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* Image1_;
  QPushButton* cmdClose_;
  QTimer* EventTimer_;
  std::string pendingCaption_;
  std::optional<QString> captionBefore_;  // while a pending caption is shown
  bool loaded_ = false;
};

}  // namespace quiz::ui
