#pragma once
// frmDragAndDrop: a background picture with up to eight pictures on it that the student drags
// into place; each comes to rest on the grid and inside the picture. Reset puts them back, Submit
// hands back "Correct Positions" or the misplaced objects' numbers. Without a mouse, Tab chooses an
// object and the arrow keys move it one grid step. Escape closes the window without an answer.
// Where an object rests is the Qt-free DragEntry; the window shows it.
#include <QDialog>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "examrun/picture_entries.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quiz::ui {

class frmDragAndDrop : public QDialog {
  Q_OBJECT
 public:
  explicit frmDragAndDrop(QWidget* parent = nullptr);
  ~frmDragAndDrop() override;

  // The caption above the picture before the load replaces it with a one-line question.
  static constexpr const char* kCaption =
      "Drag the objects into their proper places as per the question. The Submit Button will become active once "
      "you have moved an object. Use the Reset button to reset the objects back to their original positions. ";

  // Loads the background and every object's picture from the folder (native, with its trailing
  // separator). Returns the request's file name of the first picture that cannot be read, or ""
  // when all were loaded.
  std::string load(const picture::DragRequest& request, const std::string& folder);
  // The current question's text: when it is one line, it becomes the caption.
  void setQuestionText(const std::string& text);
  void setPreviousAnswer(const std::string& text);

  // A kept window shown again: no result, the caption it had before a question's text replaced
  // it, the picture hidden until the activation; load() then sets up the showing's pictures.
  void startShowing();
  void endShowing() {}

  // Object k let go with its top-left at this place (twips on the picture).
  void dropObject(size_t k, picture::TwipPoint at);

  const std::optional<std::string>& result() const { return result_; }
  const picture::DragEntry& entry() const { return *entry_; }

  QLabel* picture() const { return Picture1_; }
  QLabel* object(size_t k) const { return imgDragImage_[k]; }
  QLabel* caption() const { return lblCaption_; }
  QPushButton* resetButton() const { return cmdReset_; }
  QPushButton* submitButton() const { return cmdSubmit_; }
  QLabel* previousAnswer() const { return lblPrevAnswer_; }
  // The grid step in pixels (the window's public Grid value).
  int grid() const { return entry_ ? entry_->request().gridPixels : 1; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeToPicture();
  int pictureTop(int windowWidth) const;
  void placeObjects();
  void showState();
  void reset();
  int objectIndex(QObject* watched) const;

  std::unique_ptr<picture::DragEntry> entry_;
  std::optional<std::string> result_;
  QLabel* Picture1_;
  QLabel* focusRing_;
  std::array<QLabel*, picture::kDragObjects> imgDragImage_{};
  QLabel* lblCaption_;
  QLabel* lblPrevAnswer_;
  QPushButton* cmdReset_;
  QPushButton* cmdSubmit_;
  QTimer* EventTimer_;
  // The object being dragged and where in it the pointer took hold.
  int dragging_ = -1;
  QPoint grab_;
  bool loaded_ = false;
  std::optional<QString> captionBefore_;  // while a question's text is the caption
};

}  // namespace quiz::ui
