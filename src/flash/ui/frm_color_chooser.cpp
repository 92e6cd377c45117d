/*
 * Edits one colour with three 0–255 sliders and passes every change straight to a callback, so the
 * card window shows the colour live. Each slider move runs changed(), which updates the number
 * labels, repaints the preview and calls the callback. Apply passes the final colour once more;
 * Cancel passes back the colour that was in use when the chooser opened. runColourChooser ties the
 * callback to a frmFlashCard, lets the runner drive the dialog by replay actions, and then records
 * the colour the window ends up with.
 */
#include "flash/ui/frm_color_chooser.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "common/ui/modal_runner.h"
#include "common/vbtext.h"
#include "flash/ui/flash_windows.h"
#include "flash/ui/frm_flash_card.h"

namespace quiz::ui {

frmColorChooser::frmColorChooser(bool cardColour, QColor inUse, std::function<void(const QColor&)> apply,
                                 QWidget* parent)
    : DialogFrame(flashFrame(cardColour ? "frmColorChooser" : "frmChooser2"), parent), inUse_(inUse), apply_(std::move(apply)) {
  setTitle(cardColour ? "Flashcard Color Chooser" : "Text Color Chooser");
  messageField()->hide();
  const std::array<const char*, 3> names{"Red", "Green", "Blue"};
  for (size_t i = 0; i < 3; ++i) {
    captions_[i] = new QLabel(names[i], this);
    captions_[i]->setObjectName(QString("Label1_%1").arg(i));
    sliders_[i] = new QScrollBar(Qt::Horizontal, this);
    sliders_[i]->setObjectName(QString("HScroll%1").arg(i + 1));
    sliders_[i]->setRange(0, 255);
    sliders_[i]->setValue(0);
    sliders_[i]->setPageStep(16);
    values_[i] = new QLabel("0", this);
    values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Connected only after the range and the starting value 0 are set, and 0 is already the scroll
    // bar's default, so building the dialog never reaches changed() or apply_.
    connect(sliders_[i], &QScrollBar::valueChanged, this, &frmColorChooser::changed);
  }
  Label3_ = new QLabel(this);
  Label3_->setObjectName("Label3");
  Label3_->setAlignment(Qt::AlignCenter);
  Label3_->setText(cardColour ? "Card" : "Text");
  Command1_ = makeFrameButton("Apply", "Command1", this);
  Command2_ = makeFrameButton("Cancel", "Command2", this);
  setMainButton(Command1_);
  // Apply hands the slider colour to apply_ once more before closing, although changed() has
  // already applied it.
  connect(Command1_, &QPushButton::clicked, this, [this] {
    apply_(colour());
    accept();
  });
  // Cancel undoes every live preview by applying inUse_ again.
  connect(Command2_, &QPushButton::clicked, this, [this] {
    apply_(inUse_);
    reject();
  });
  // Draws the same preview that changed() would draw for the starting colour 0,0,0.
  Label3_->setStyleSheet("background: black; color: white; border: 1px solid rgb(120,130,145);");
  setDefaultSize(380, 230);
}

QColor frmColorChooser::colour() const {
  return QColor(sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value());
}

// Each setValue that moves a slider emits valueChanged, so setRgb(10,20,30) from 0,0,0 runs
// changed() three times and applies 10,0,0, then 10,20,0, then 10,20,30. A part already at its
// value emits nothing and is not applied again.
void frmColorChooser::setRgb(int red, int green, int blue) {
  sliders_[0]->setValue(red);
  sliders_[1]->setValue(green);
  sliders_[2]->setValue(blue);
}

void frmColorChooser::changed() {
  const QColor c = colour();
  for (size_t i = 0; i < 3; ++i) values_[i]->setText(QString::number(sliders_[i]->value()));
  // QColor lightness runs from 0 to 255. For 200,200,200 it is 200, so the preview text is black;
  // for 20,40,60 it is 40, so the text is white.
  const QColor ink = c.lightness() > 128 ? Qt::black : Qt::white;
  Label3_->setStyleSheet(QString("background: %1; color: %2; border: 1px solid rgb(120,130,145);")
                             .arg(c.name(), ink.name()));
  apply_(c);
}

void frmColorChooser::layoutFields() {
  const QRect c = contentRect();
  const int left = c.left() + 16;
  for (size_t i = 0; i < 3; ++i) {
    const int y = c.top() + 16 + static_cast<int>(i) * 34;
    captions_[i]->setGeometry(left, y, 50, 20);
    sliders_[i]->setGeometry(left + 52, y + 2, 170, 18);
    values_[i]->setGeometry(left + 226, y, 30, 20);
  }
  Label3_->setGeometry(c.right() - 16 - 80 + 1, c.top() + 16, 80, 88);
  const int buttonsTop = c.bottom() - 14 - 30 + 1;
  Command2_->setGeometry(c.right() - 16 - 90 + 1, buttonsTop, 90, 30);
  // Apply sits 10 px left of Cancel. The +1 offsets QRect::right(), which is left + width - 1.
  Command1_->setGeometry(c.right() - 16 - 90 - 10 - 90 + 1, buttonsTop, 90, 30);
}

void runColourChooser(frmFlashCard& window, bool cardColour, ModalRunner& runner) {
  // Read before the chooser opens, because the live callback changes the window's colour on every
  // slider move.
  const QColor inUse = cardColour ? window.cardColour() : window.faceTextColour();
  frmColorChooser chooser(
      cardColour, inUse,
      [&window, cardColour](const QColor& c) {
        if (cardColour)
          window.setCardColour(c);
        else
          window.setFaceTextColour(c);
      },
      &window);
  // Worked by actions: "chooser R G B apply" or "chooser R G B cancel".
  runner.run(chooser, chooser.objectName().toStdString(), [&chooser](ActionSource& actions) {
    // One replay action sets all three parts and then presses a button, through the same clicks a
    // user makes.
    const replay::Action a = actions.expect({"chooser"}, "the colour chooser");
    if (a.args.size() != 4) actions.fail(replay::describe(a) + ": chooser takes RED GREEN BLUE and apply or cancel");
    std::array<int, 3> rgb{};
    for (size_t i = 0; i < 3; ++i) {
      if (!vb::isNumeric(a.args[i]) || vb::val(a.args[i]) < 0 || vb::val(a.args[i]) > 255)
        actions.fail(replay::describe(a) + ": a colour part is a number from 0 to 255");
      // Each part is checked against 0 to 255 before it is converted and put on a slider.
      rgb[i] = vb::toInt(vb::val(a.args[i]));
    }
    chooser.setRgb(rgb[0], rgb[1], rgb[2]);
    const std::string choice = vb::lcase(a.args[3]);
    if (choice == "apply")
      chooser.applyButton()->click();
    else if (choice == "cancel")
      chooser.cancelButton()->click();
    else
      actions.fail(replay::describe(a) + ": the chooser ends with apply or cancel");
  });
  // Read after the dialog ends. On Apply this is the chosen colour; on Cancel it is the colour
  // restored from inUse.
  const QColor now = cardColour ? window.cardColour() : window.faceTextColour();
  runner.record("colour", {cardColour ? "card" : "text",
                           std::to_string(now.red()) + "," + std::to_string(now.green()) + "," +
                               std::to_string(now.blue())});
}

}  // namespace quiz::ui
