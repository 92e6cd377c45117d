#pragma once
// The two colour choosers of flash: frmColorChooser ("Flashcard Color Chooser", the background of
// the cards and faces) and frmChooser2 ("Text Color Chooser", the faces' text). Three sliders
// (red, green, blue, 0 to 255, starting at 0) show the colour in the preview and on the cards at
// once; Apply keeps it, Cancel puts back the colour in use when the chooser opened.
#include <QColor>
#include <array>
#include <functional>

#include "common/ui/dialog_frame.h"

class QScrollBar;

namespace quiz::ui {

class frmColorChooser : public DialogFrame {
  Q_OBJECT
 public:
  // apply: puts a colour on the cards (called live for every change and again on Cancel).
  frmColorChooser(bool cardColour, QColor inUse, std::function<void(const QColor&)> apply, QWidget* parent = nullptr);

  void setRgb(int red, int green, int blue);
  QColor colour() const;
  QPushButton* applyButton() const { return Command1_; }
  QPushButton* cancelButton() const { return Command2_; }
  QLabel* preview() const { return Label3_; }

 protected:
  void layoutFields() override;

 private:
  void changed();

  QColor inUse_;
  std::function<void(const QColor&)> apply_;
  std::array<QScrollBar*, 3> sliders_{};
  std::array<QLabel*, 3> captions_{};
  std::array<QLabel*, 3> values_{};
  QLabel* Label3_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
};

}  // namespace quiz::ui
