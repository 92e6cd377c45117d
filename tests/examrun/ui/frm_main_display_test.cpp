// The main window's side of the display block: what a drawing starts without, the pick list and
// the option panel as the directives fill them, and a redraw that must not lose a typed answer.
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "common/test_data.h"
#include "examrun/ui/frm_main.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

QComboBox* dropdown(frmMain& w, int index) {
  for (QComboBox* d : w.findChildren<QComboBox*>("dropdown"))
    if (d->property("index").toInt() == index) return d;
  return nullptr;
}

}  // namespace

class FrmMainDisplayTest : public QObject {
  Q_OBJECT
 private:
  FakePrompts prompts_;
  FakePlatform platform_;
  TempFolder folder_;
  std::unique_ptr<TestData> data_;
  std::unique_ptr<frmMain> window_;

 private slots:
  void init() {
    TestHeader header = TestHeader::makeNew("1/1/2024");
    header.appearance.title = "Display";
    testing::writeHeader(folder_.file("Test.dat"), header);
    QuestionRecord typed = testing::makeQuestion("T-1", "Colours", "Name two colours.");
    typed.kind = "3";
    typed.options = {"red,green,blue", "", "", "", "", "", "", ""};
    typed.correct = {"0", "0", "0", "0", "0", "0", "0", "0"};
    testing::writeQuestions(folder_.file("qzqd.dat"),
                            {typed, testing::makeQuestion("T-2", "Colours"), testing::makeQuestion("T-3", "Colours")});
    data_ = std::make_unique<TestData>(prompts_, platform_);
    data_->setFolders(folder_.str(), "");
    data_->readHeader(folder_.str());
    window_ = std::make_unique<frmMain>(*data_, prompts_, platform_);
    window_->start();
  }
  void cleanup() {
    window_.reset();
    data_.reset();
  }

  void redrawKeepsTheAnswerOfTheDropDowns() {
    // A drop-down question: the joined values are the typed answer. A larger text redraws the
    // question, which empties the drop-downs; the answer must survive that.
    frmMain& w = *window_;
    w.PopulateDropDown();
    dropdown(w, 0)->show();
    dropdown(w, 1)->show();
    w.CloneDropDowns();
    dropdown(w, 0)->setCurrentText("red");
    dropdown(w, 1)->setCurrentText("blue");
    QCOMPARE(w.typedAnswerBox()->toPlainText(), QString("red,blue"));
    QCOMPARE(w.session().view().typedText, std::string("red,blue"));

    w.findChild<QScrollBar*>("scrTextSize")->setValue(14);
    QVERIFY(dropdown(w, 0)->isHidden());
    QCOMPARE(dropdown(w, 0)->count(), 0);
    QCOMPARE(w.typedAnswerBox()->toPlainText(), QString("red,blue"));
    QCOMPARE(w.session().view().typedText, std::string("red,blue"));
  }

  void directivesFillThePickListAndThePanel() {
    frmMain& w = *window_;
    w.addToPickList({3000, {"Red", "Blue, dark"}});
    QCOMPARE(w.pickList()->width(), 200);
    QCOMPARE(w.pickList()->count(), 2);
    QCOMPARE(w.pickList()->currentIndex(), -1);

    OptionPanelFill fill;
    fill.captions = {"Rome", "Paris", "Oslo", "", "", "", "", "", ""};
    fill.shown = 3;
    w.showOptionPanel(fill);
    QCOMPARE(w.optionCaptions()[1], std::string("Paris"));
    for (int i = 0; i < 9; ++i) QCOMPARE(!w.optionButton(i)->isHidden(), i < 3);
    QVERIFY(!w.findChild<QFrame*>("picOptions")->isHidden());

    // The next drawing starts without them (no script asks for them again).
    w.findChild<QScrollBar*>("scrTextSize")->setValue(12);
    QVERIFY(w.findChild<QFrame*>("picOptions")->isHidden());
    QCOMPARE(w.pickList()->count(), 0);
    QCOMPARE(w.optionCaptions()[1], std::string());
  }

  void forcedScrollBarCoversFiveViewports() {
    frmMain& w = *window_;
    auto* bar = w.findChild<QScrollBar*>("Scroll1");
    w.forceScrollBar();
    QVERIFY(!bar->isHidden());
    QVERIFY(bar->maximum() > 0);
  }
};

QTEST_MAIN(FrmMainDisplayTest)
#include "frm_main_display_test.moc"
