// frmMain's side of the question's display block and view step: the controls a drawing starts
// without, the display requests (inline images, the exhibit button, the pick list and the option
// panel), the typed-answer box and the forced scroll bar. The decisions are the core's
// (engine/question_blocks, engine/display_directives); this file only shows them.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/paths.h"
#include "common/vbtext.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/question_area.h"
#include "textview/ui/qt_surface.h"
#include "common/ui/picture_file.h"
#include "common/ui/qt_text.h"
#include "common/units.h"
#include "common/ui/qt_colour.h"

namespace quiz::ui {

namespace {

using units::pixelsToTwips;
using units::twipsToPixels;


// An option button that is exclusive with its siblings can only be cleared with that rule off.
void clearOption(QRadioButton* o) {
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
  o->setText(QString());
}

}  // namespace

void frmMain::resetQuestionControls() {
  cmbList_->hide();
  cmbList_->clear();
  hooks_->setPickListChoice("");
  for (size_t i = 0; i < 5; ++i) {
    // Emptied quietly: their change signals would rebuild the typed answer from nothing.
    const QSignalBlocker quietText(textbox_[i]), quietList(listbox_[i]), quietDrop(dropdown_[i]);
    textbox_[i]->hide();
    textbox_[i]->clear();
    listbox_[i]->hide();
    listbox_[i]->clear();
    dropdown_[i]->hide();
    dropdown_[i]->clear();
  }
  wb1_->hide();
  txtMultiLine_->hide();
  if (!cmdNext_->isHidden()) cmdNext_->setEnabled(true);
  if (!cmdBack_->isHidden()) cmdBack_->setEnabled(true);
  picOptions_->hide();
  for (QRadioButton* o : opt_) clearOption(o);
}

void frmMain::connectDisplayControls() {
  // A click on an option button runs the question's onclickoption block, one on the pick list
  // stores the chosen text and runs onclicklist; both may move on to the next question.
  for (QRadioButton* o : opt_)
    connect(o, &QRadioButton::clicked, this, [this] {
      hooks_->runQuestionBlock("onclickoption");
      showView();
    });
  connect(cmbList_, QOverload<int>::of(&QComboBox::activated), this, [this] {
    hooks_->setPickListChoice(fromQs(cmbList_->currentText()));
    hooks_->runQuestionBlock("onclicklist");
    showView();
  });
}

// ---- DisplayBlockWindow ------------------------------------------------------------------------------

void frmMain::resetDisplayRequests() {
  inlineImages_.clear();
  exhibitCaption_.clear();
  exhibitRequested_ = false;
}

void frmMain::addInlineImage(const std::string& file) { inlineImages_.push_back(file); }

void frmMain::requestExhibitButton(const std::string& caption) {
  exhibitRequested_ = true;
  exhibitCaption_ = caption;
}

void frmMain::addToPickList(const PickListFill& fill) {
  cmbList_->setFixedWidth(std::max(0, twipsToPixels(fill.widthTwips)));
  for (const std::string& item : fill.items) cmbList_->addItem(qs(item));
  // The list starts without a choice; a click on an item makes one.
  cmbList_->setCurrentIndex(-1);
}

std::array<std::string, kOptionButtons> frmMain::optionCaptions() {
  std::array<std::string, kOptionButtons> captions;
  for (size_t i = 0; i < opt_.size(); ++i) captions[i] = fromQs(opt_[i]->text());
  return captions;
}

void frmMain::showOptionPanel(const OptionPanelFill& fill) {
  const TestHeader& h = data_.header();
  const QuestionDisplaySettings& s = displaySettings_;
  const int panelWidth = std::max(1000, pixelsToTwips(picQuestionArea_->width()) - 1000);
  picOptions_->setStyleSheet(QString("QFrame#picOptions { background: %1; }").arg(cssColour(h.appearance.mainBackground.rgb())));

  // Styled as the question area and the Mark Question box, then the answer font settings.
  QFont font(qs(s.answerFontName.empty() ? h.appearance.questionFont : s.answerFontName));
  font.setPointSize(s.answerFontSize ? s.answerFontSize : scrTextSize_->value());
  const bool headerBold = vb::val(h.appearance.questionFontFlag) != 0;
  font.setBold(s.answerFontBold.empty() ? headerBold : vb::val(s.answerFontBold) != 0);
  const auto answerColour = parseColourTriple(s.answerFontColor);
  const QString colour = cssColour(answerColour.value_or(h.appearance.questionTextColour.rgb()));
  const QString style = QString("QRadioButton { color: %1; background: %2; }").arg(colour, cssColour(h.appearance.mainBackground.rgb()));

  const int rowHeight = std::max(QFontMetrics(font).height() + 8, 20);
  for (size_t i = 0; i < opt_.size(); ++i) {
    QRadioButton* o = opt_[i];
    o->hide();
    o->setFont(font);
    o->setStyleSheet(style);
    o->setText(qs(fill.captions[i]));
    o->setGeometry(twipsToPixels(30), static_cast<int>(i) * rowHeight, std::max(1, twipsToPixels(panelWidth - 60)), rowHeight);
  }
  for (int i = 0; i < fill.shown; ++i) opt_[static_cast<size_t>(i)]->show();
  picOptions_->resize(twipsToPixels(panelWidth), std::max(1, fill.shown) * rowHeight + 4);
  picOptions_->show();
}

// ---- the drawing --------------------------------------------------------------------------------------

std::vector<std::unique_ptr<textview::Picture>> frmMain::loadInlineImages() {
  std::vector<std::unique_ptr<textview::Picture>> pictures;
  for (const std::string& name : inlineImages_) {
    const QImage image = readPicture(paths::resolveIn(data_.testFolder(), name));
    // A file that is there but is no picture is left out, as a missing one is.
    if (!image.isNull()) pictures.push_back(std::make_unique<textview::QtPicture>(image));
  }
  return pictures;
}

void frmMain::placeDisplayControls(const QuestionLayout& layout) {
  if (layout.pickListTop) {
    cmbList_->move(twipsToPixels(layout.answerLeft), twipsToPixels(*layout.pickListTop));
    cmbList_->show();
  }
  if (layout.optionPanelTop) picOptions_->move(twipsToPixels(layout.answerLeft), twipsToPixels(*layout.optionPanelTop));
}

// ---- ViewStepWindow -------------------------------------------------------------------------------------

void frmMain::showTypedAnswer() { txtAnswer_->show(); }
void frmMain::hideTypedAnswer() { txtAnswer_->hide(); }
bool frmMain::typedAnswerVisible() { return !txtAnswer_->isHidden(); }
void frmMain::focusTypedAnswer() { txtAnswer_->setFocus(); }

void frmMain::forceScrollBar() {
  applyScroll(forcedScrollSetting(pixelsToTwips(picQScroll_->height())), true);
}

void frmMain::navigate(script::Navigation direction) {
  QPushButton* b = direction == script::Navigation::Next ? cmdNext_ : cmdBack_;
  if (direction != script::Navigation::None) b->click();
}

}  // namespace quiz::ui
