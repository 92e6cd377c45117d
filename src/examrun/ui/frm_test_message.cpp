#include "examrun/ui/frm_test_message.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "common/sound_cues.h"
#include "examrun/ui/session_windows.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

namespace {
constexpr int kScoreBarOutline = 1365;  // twips
constexpr int kScoreBarFull = 1330;     // twips: the fill at the full score
constexpr int kPanelHeight = 28;

FrameOptions feedbackFrame(bool correct) {
  FrameOptions o;
  o.objectName = "frmTestMessage";
  o.windowKey = "Feedback";
  o.appearancePrefix = "";  // correct.* or incorrect.*, applied by prepare() in its place
  o.placementSlot = correct ? 3 : 4;
  o.messageCue = false;
  return o;
}
}  // namespace

frmTestMessage::frmTestMessage(bool correct, QWidget* parent)
    : TextWindowFrame(feedbackFrame(correct), /*allowHtml=*/true, /*withCloseMark=*/false, parent), correct_(correct) {
  setTitle(correct ? "Correct" : "Incorrect");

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
  const int fill = std::clamp(request.scoreBarWidthTwips, 0, kScoreBarFull);
  ScoreBarData_->setGeometry(1, 1, units::twipsToPixels(fill), 12);

  applyWindowAppearance(this, correct_ ? "correct" : "incorrect");
  setTitle(qs(request.title));
  if (Platform* platform = dialogSettings().platform)
    playSoundCue(*platform, context.testFolder, correct_ ? SoundCue::Correct : SoundCue::Incorrect);
  Picture1_->setVisible(request.showScorePanel);
  applyMainWindowStyle(this, context.threeD, context.mainBackColor);
  setText(request.text);
}

void frmTestMessage::layoutBelowLine(int lineBottom, const QRect& background) {
  const int left = background.left() + 8;
  const int panelWidth = std::max(0, std::min(300, okButton()->x() - 8 - left));
  Picture1_->setGeometry(left, lineBottom + 2, panelWidth, kPanelHeight);
  const int barWidth = units::twipsToPixels(kScoreBarOutline);
  const int captionWidth = Label2_->fontMetrics().horizontalAdvance(Label2_->text()) + 4;
  Label2_->setGeometry(0, 0, captionWidth, kPanelHeight);
  Label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ScoreBar_->setGeometry(captionWidth + 6, (kPanelHeight - 14) / 2, barWidth, 14);
  Command2_->setGeometry(okButton()->x() - 6 - okButton()->width(), okButton()->y(), okButton()->width(),
                         okButton()->height());
}

}  // namespace quiz::ui
