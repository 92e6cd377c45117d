/*
 * Sets up the one feedback window for either outcome: the constructor builds a hidden score panel
 * (caption, outlined bar and its fill) and a hidden Cancel button, prepare loads each showing, and
 * layoutBelowLine places the panel and Cancel from the OK button's position. Outcome styling goes
 * through a snapshot: keepLook records each control's look before the first outcome's keys, and
 * restoreLook puts it back before the other outcome's keys are applied.
 */
#include "examrun/ui/frm_test_message.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "common/sound_cues.h"
#include "examrun/ui/appearance_qt.h"
#include "examrun/ui/session_windows.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr int kScoreBarOutline = 1365;  // twips
constexpr int kScoreBarFull = 1330;     // twips: the fill at the full score
constexpr int kPanelHeight = 28;

constexpr int kCorrectSlot = 3;
constexpr int kIncorrectSlot = 4;

FrameOptions feedbackFrame() {
  FrameOptions o;
  o.objectName = "frmTestMessage";
  o.windowKey = "Feedback";
  o.appearancePrefix = "";  // correct.* or incorrect.*, applied by prepare() in its place
  o.placementSlot = kCorrectSlot;
  o.messageCue = false;
  return o;
}
}  // namespace

frmTestMessage::frmTestMessage(QWidget* parent)
    : TextWindowFrame(feedbackFrame(), /*allowHtml=*/true, /*withCloseMark=*/false, parent) {
  setTitle("Correct");

  Picture1_ = new QWidget(this);
  Picture1_->setObjectName("Picture1");
  Picture1_->hide();
  Label2_ = new QLabel("Score: ", Picture1_);
  Label2_->setObjectName("Label2");
  Label2_->setTextFormat(Qt::PlainText);
  ScoreBar_ = new QLabel(Picture1_);
  ScoreBar_->setObjectName("ScoreBar");
  ScoreBar_->setStyleSheet("QLabel#ScoreBar { border: 1px solid rgb(28,44,68); background: white; }");
  ScoreBarData_ = new QLabel(ScoreBar_);
  ScoreBarData_->setObjectName("ScoreBarData");
  ScoreBarData_->setStyleSheet("QLabel#ScoreBarData { background: rgb(28,44,68); }");

  Command2_ = makeFrameButton("Cancel", "Command2", this);
  Command2_->hide();
  connect(Command2_, &QPushButton::clicked, this, [this] { closeWithCue(); });
}

void frmTestMessage::prepare(const SessionWindowContext& context, const FeedbackWindowRequest& request) {
  setSoundFolder(context.testFolder);
  Label2_->setText(qs(request.scoreCaption));
  // The requested width is kept within the bar: 2000 twips becomes 1330, and a negative width
  // becomes 0.
  const int fill = std::clamp(request.scoreBarWidthTwips, 0, kScoreBarFull);
  // The fill sits one pixel inside the bar's border and is 12 pixels high, the 14-pixel bar less
  // its two border lines.
  ScoreBarData_->setGeometry(1, 1, units::twipsToPixels(fill), 12);

  // styledFor_ starts empty, so the first call always styles; later calls style only when the
  // outcome changes.
  if (styledFor_ != request.correct) {
    // With keys already applied, the snapshot is put back first so the new keys start from the
    // untouched look; on the first styling the untouched look is recorded instead.
    if (styledFor_) restoreLook();
    else keepLook();
    styledFor_ = request.correct;
    applyWindowAppearance(this, request.correct ? "correct" : "incorrect");
    applyMainWindowStyle(this, context.threeD, context.mainBackColor);
  }
  setTitle(qs(request.title));
  if (Platform* platform = dialogSettings().platform)
    playSoundCue(*platform, context.testFolder, request.correct ? SoundCue::Correct : SoundCue::Incorrect);
  Picture1_->setVisible(request.showScorePanel);
  setPlacementSlot(request.correct ? kCorrectSlot : kIncorrectSlot);
  setText(request.text);
}

void frmTestMessage::keepLook() {
  look_.clear();
  // The window itself is put in front of its children so its own font, palette and stylesheet are
  // kept too.
  QList<QWidget*> widgets = findChildren<QWidget*>();
  widgets.prepend(this);
  for (QWidget* w : widgets)
    look_.push_back({w, w->font(), w->palette(), w->styleSheet(), w->autoFillBackground(), w->property(kOwnStyleProperty)});
}

void frmTestMessage::restoreLook() {
  for (const ControlLook& l : look_) {
    if (!l.widget) continue;
    l.widget->setProperty(kOwnStyleProperty, l.ownStyle);
    l.widget->setStyleSheet(l.styleSheet);
    l.widget->setAutoFillBackground(l.autoFill);
    l.widget->setPalette(l.palette);
    l.widget->setFont(l.font);
  }
}

void frmTestMessage::layoutBelowLine(int lineBottom, const QRect& background) {
  const int left = background.left() + 8;
  // The panel is at most 300 wide, ends 8 pixels before OK and is never below zero: with left at 8
  // and OK at x 200 it is 184 wide.
  const int panelWidth = std::max(0, std::min(300, okButton()->x() - 8 - left));
  Picture1_->setGeometry(left, lineBottom + 2, panelWidth, kPanelHeight);
  const int barWidth = units::twipsToPixels(kScoreBarOutline);
  const int captionWidth = Label2_->fontMetrics().horizontalAdvance(Label2_->text()) + 4;
  Label2_->setGeometry(0, 0, captionWidth, kPanelHeight);
  Label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The 14-pixel bar is centred in the 28-pixel panel: (28 - 14) / 2 = 7.
  ScoreBar_->setGeometry(captionWidth + 6, (kPanelHeight - 14) / 2, barWidth, 14);
  // Cancel takes OK's size and row, with its right edge 6 pixels left of OK.
  Command2_->setGeometry(okButton()->x() - 6 - okButton()->width(), okButton()->y(), okButton()->width(),
                         okButton()->height());
}

}  // namespace quiz::ui
