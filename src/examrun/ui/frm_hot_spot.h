#pragma once
// frmHotSpot: a picture at its own size on which the student clicks the right area. A click
// chooses a spot and shows the marker there; the next click anywhere on the picture undoes it;
// Submit hands back "On the Mark" or "Off the Mark". Escape closes the window without an answer.
// What a click means is the Qt-free HotSpotEntry; the window shows it.
#include <QDialog>
#include <optional>
#include <string>

#include "examrun/picture_entries.h"

class QLabel;
class QPushButton;
class QTimer;

namespace quiz::ui {

// The marker on the picture: a ring with a cross of our own, drawn in its current colour.
class MarkerGlyph : public QWidget {
  Q_OBJECT
 public:
  explicit MarkerGlyph(QWidget* parent);
  void setColor(const QColor& color);
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_ = Qt::black;
};

class frmHotSpot : public QDialog {
  Q_OBJECT
 public:
  explicit frmHotSpot(QWidget* parent = nullptr);

  // Loads the picture (a native path) at its own size and sizes the window to it; false when it
  // cannot be read.
  bool loadPicture(const std::string& nativePath);
  // The target area on the picture, in twips.
  void setTarget(TwipRect target);
  // The student's earlier answer, kept out of sight.
  void setPreviousAnswer(const std::string& text);

  // A mouse button let go at this place on the picture (twips): what a click there does.
  void releaseAt(picture::TwipPoint at);

  // A kept window shown again: no result, and the next show centres it and runs its load block.
  void startShowing();
  void endShowing() {}

  // The result once Submit was pressed; nullopt while open or when closed without it.
  const std::optional<std::string>& result() const { return result_; }
  const picture::HotSpotEntry& entry() const { return entry_; }

  QLabel* picture() const { return Picture1_; }
  QLabel* target() const { return hotSpot_; }
  MarkerGlyph* marker() const { return Label1_; }
  QLabel* hint() const { return Label2_; }
  QPushButton* submitButton() const { return cmdSubmit_; }
  QLabel* previousAnswer() const { return lblPrevAnswer_; }
  QTimer* colourTimer() const { return Timer1_; }

  // The strip above the picture that holds the hint and Submit, in pixels.
  static constexpr int kStrip = 40;
  static constexpr int kMargin = 4;   // 60 twips around the picture

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showState();
  void newMarkerColour();

  picture::HotSpotEntry entry_{TwipRect{}};
  std::optional<std::string> result_;
  QLabel* Picture1_;
  QLabel* hotSpot_;
  MarkerGlyph* Label1_;
  QLabel* Label2_;
  QLabel* lblPrevAnswer_;
  QPushButton* cmdSubmit_;
  QTimer* Timer1_;
  QTimer* EventTimer_;
  bool loaded_ = false;
};

}  // namespace quiz::ui
