// What a student who does not use the mouse, or does not see the screen, meets: the windows read
// through the accessibility interfaces, the main window's access keys, and the answer boxes that
// take a click on their choice's text and stand level with it at every text size.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "common/ui/dialog_settings.h"
#include "common/ui/prompt_dialogs.h"
#include "common/units.h"
#include "examrun/ui/frm_main.h"
#include "examrun/ui/question_area.h"
#include "results/ui/frm_score.h"
#include "support/fakes.h"
#include "support/folder_builder.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

const std::string kLongChoice =
    "A choice long enough to run over more than one line of the question area, so that a click on its "
    "second line can be tried as well as a click on its first, which is what a student does who reads "
    "down the text and then clicks where the reading stopped.";

// Two questions: several correct choices (one of them long), then a single choice.
class Sitting {
 public:
  Sitting() {
    TestHeader h = TestHeader::makeNew("1/1/2026");
    h.appearance.title = "Access Test";
    h.totalPoints = "1000";
    h.showScoreReport = "0";
    h.correctMessage = "0";
    h.incorrectMessage = "0";
    h.printAllowed = "1";
    h.passingScore = "500";
    testing::writeHeader(folder.file("Test.dat"), h);
    QuestionRecord many = testing::makeQuestion("S1", "General", "Which numbers are prime?");
    many.kind = "1";
    many.options = {"Two", kLongChoice, "Nine", "", "", "", "", ""};
    many.correct = {"1", "1", "0", "0", "0", "0", "0", "0"};
    QuestionRecord one = testing::makeQuestion("S2", "General", "Is one prime?");
    testing::writeQuestions(folder.file("qzqd.dat"), {many, one});
    data.setFolders(folder.str(), "");
  }

  frmMain& open() {
    dialogSettings().platform = &platform;
    window = std::make_unique<frmMain>(data, prompts, platform);
    window->show();
    window->start();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    return *window;
  }

  TempFolder folder;
  FakePrompts prompts;
  FakePlatform platform;
  TestData data{prompts, platform};
  std::unique_ptr<frmMain> window;
};

// Every shown element under an interface, depth first.
void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
  if (!node || !node->isValid() || node->state().invisible) return;
  visit(node);
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), visit);
}

QAccessibleInterface* find(QObject* root, QAccessible::Role role, const QString& name) {
  QAccessibleInterface* found = nullptr;
  walk(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* n) {
    if (!found && n->role() == role && n->text(QAccessible::Name) == name) found = n;
  });
  return found;
}

// Controls a student works must each say what they are.
QStringList unnamedControls(QObject* root) {
  QStringList unnamed;
  walk(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface* n) {
    switch (n->role()) {
      case QAccessible::PushButton:
      case QAccessible::CheckBox:
      case QAccessible::RadioButton:
      case QAccessible::EditableText:
      case QAccessible::ComboBox:
      case QAccessible::ScrollBar:
      case QAccessible::List:
        if (n->text(QAccessible::Name).trimmed().isEmpty())
          unnamed << (n->object() ? n->object()->objectName() : QString("?")) + " role " + QString::number(n->role());
        break;
      default:
        break;
    }
  });
  return unnamed;
}

QuestionArea* areaOf(frmMain& w) { return w.findChild<QuestionArea*>("picQuestionArea"); }
AnswerBox* box(frmMain& w, int letter) { return static_cast<AnswerBox*>(w.answerBox(letter)); }
QString counter(frmMain& w) { return w.findChild<QLabel*>("lblQCounter")->text(); }

// Rows of the question area (pixels) where something is painted right of the boxes, within
// [top, bottom): the text of the choices.
struct Ink {
  int top = -1, bottom = -1;  // the first run of painted rows
};
Ink firstInkRun(const QImage& image, int left, int top, int bottom) {
  const QRgb background = image.pixel(image.width() - 3, top);
  Ink ink;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
    bool painted = false;
    for (int x = left; x < image.width() - 20 && !painted; ++x) {
      const QRgb p = image.pixel(x, y);
      painted = std::abs(qGray(p) - qGray(background)) > 60;
    }
    if (painted && ink.top < 0) ink.top = y;
    if (painted) ink.bottom = y;
    if (!painted && ink.top >= 0) {
      if (ink.bottom - ink.top >= 2) break;
      ink = {};  // the last row or two of the line above reaching down: not this line
    }
  }
  return ink;
}

}  // namespace

class StudentAccessTest : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowReadsTheQuestionChoicesAndButtons() {
    Sitting s;
    frmMain& w = s.open();
    QCOMPARE(unnamedControls(&w), QStringList());
    QVERIFY(find(&w, QAccessible::StaticText, "1. Which numbers are prime?"));
    QAccessibleInterface* two = find(&w, QAccessible::CheckBox, "(A) Two");
    QVERIFY(two);
    QVERIFY(find(&w, QAccessible::CheckBox, QString::fromStdString("(B) " + kLongChoice)));
    QVERIFY(!find(&w, QAccessible::CheckBox, "(D) "));  // an empty choice has no box
    QVERIFY(!two->state().checked);
    // Ticked through the accessibility action, as a screen reader's user does it.
    QAccessibleActionInterface* actions = two->actionInterface();
    QVERIFY(actions);
    // A screen reader toggles a check box; the sitting hears of it as of a click.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(two->state().checked);
    QVERIFY(w.session().view().choices[0].ticked);
    for (const char* caption : {"Next >", "End", "Review", "Show Answers", "Print"}) {
      QAccessibleInterface* b = find(&w, QAccessible::PushButton, caption);
      QVERIFY2(b, caption);
    }
    QVERIFY(find(&w, QAccessible::PushButton, "Next >")->text(QAccessible::Description).contains("Alt+N"));
    QAccessibleInterface* mark = find(&w, QAccessible::CheckBox, "Mark Question");
    QVERIFY(mark);
    mark->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(w.session().view().markTicked);
    QVERIFY(find(&w, QAccessible::ScrollBar, "Text size"));
  }

  void aNewQuestionIsReadWhereTheFocusRests() {
    Sitting s;
    frmMain& w = s.open();
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(areaOf(w)->questionTextObject());
    QVERIFY(question);
    QCOMPARE(question->text(QAccessible::Name), QString("1. Which numbers are prime?"));
    w.answerBox(0)->click();
    w.answerBox(1)->click();
    w.button("cmdNext")->setFocus();
    w.button("cmdNext")->click();
    QCOMPARE(question->text(QAccessible::Name), QString("2. Is one prime?"));
    QVERIFY(areaOf(w)->questionRect().height() > 0);
    // The focus leaves Next for the question's holder, which a screen reader reads out: the
    // question's number and its text.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), QString("txtGetFocus"));
    QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(focus);
    QCOMPARE(holder->text(QAccessible::Name), QString("Question 2 of 2"));
    QCOMPARE(holder->text(QAccessible::Description), QString("2. Is one prime?"));
  }

  void dialogsAndTheScoreReportAreRead() {
    frmInput input;
    input.setTitle("Your Name");
    input.setMessage("Please enter your name.");
    input.show();
    QCOMPARE(QAccessible::queryAccessibleInterface(&input)->text(QAccessible::Name), QString("Your Name"));
    QVERIFY(find(&input, QAccessible::EditableText, "Entry"));
    QVERIFY(find(&input, QAccessible::PushButton, "OK"));
    QCOMPARE(unnamedControls(&input), QStringList());

    frmQuestion yesNo;
    yesNo.setTitle("End");
    yesNo.show();
    QVERIFY(find(&yesNo, QAccessible::PushButton, "Yes"));
    QVERIFY(find(&yesNo, QAccessible::PushButton, "No"));

    Sitting s;
    frmMain& w = s.open();
    frmScore report(s.data, w.session(), s.prompts);
    report.show();
    report.activate();
    for (const char* caption : {"Exit", "Print Score", "Print Full Report"})
      QVERIFY2(find(&report, QAccessible::PushButton, caption), caption);
    QAccessibleInterface* summary = nullptr;
    walk(QAccessible::queryAccessibleInterface(&report), [&](QAccessibleInterface* n) {
      if (n->text(QAccessible::Name) == "Test Summary & Study Report" && n->role() == QAccessible::EditableText) summary = n;
    });
    QVERIFY(summary);
    QVERIFY(find(&report, QAccessible::StaticText, "FAIL"));
    QCOMPARE(unnamedControls(&report), QStringList());
  }

  void accessKeysPressShownButtons() {
    Sitting s;
    frmMain& w = s.open();
    for (char letter = 'A'; letter <= 'I'; ++letter)
      QVERIFY2(!w.accessKeyControl(QLatin1Char(letter)), "a letter of the answers");
    QVERIFY(w.button("cmdNext")->toolTip().contains("Alt+N"));
    // Back is disabled on the first question: Alt+K does nothing.
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(counter(w), QString("1 of 2"));
    // Help is hidden (the test has no help text): Alt+L opens nothing.
    QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
    QVERIFY(s.prompts.shown.empty());
    // Next refuses an empty answer as a click does.
    QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(s.prompts.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(s.prompts.shown[0].title), QString("No Choice Selected"));
    w.answerBox(0)->click();
    w.answerBox(1)->click();
    QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(counter(w), QString("2 of 2"));
    QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
    QVERIFY(w.markBox()->isChecked());
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(counter(w), QString("1 of 2"));
    // The keys work from wherever the focus is.
    w.answerBox(0)->setFocus();
    QVERIFY2(QApplication::focusWidget() == w.answerBox(0), "the box takes the focus");
    QTest::keyClick(w.answerBox(0), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(counter(w), QString("2 of 2"));
  }

  void clickOnAChoicesTextTicksIt() {
    Sitting s;
    frmMain& w = s.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QuestionArea* area = areaOf(w);
    const auto clickAt = [&](QWidget* on, QPoint at) {
      QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, on->mapTo(&w, at));
    };
    // The first line of A, beyond the box, on the words.
    const int textLeft = units::twipsToPixels(500);
    clickAt(area, {textLeft + 15, box(w, 0)->y() + box(w, 0)->lineHeight() / 2});
    QVERIFY(w.session().view().choices[0].ticked);
    // The last line of the long choice B.
    AnswerBox* b = box(w, 1);
    QVERIFY2(b->height() > 3 * b->lineHeight() / 2, "the long choice wraps");
    clickAt(area, {textLeft + 40, b->y() + b->height() - b->lineHeight() / 2});
    QVERIFY(w.session().view().choices[1].ticked);
    // A second click on the text takes the tick off again, as on the box.
    clickAt(area, {textLeft + 15, box(w, 0)->y() + box(w, 0)->lineHeight() / 2});
    QVERIFY(!w.session().view().choices[0].ticked);

    // A single choice: the text's click selects it and clears the other.
    w.answerBox(0)->click();
    w.button("cmdNext")->click();
    QCOMPARE(counter(w), QString("2 of 2"));
    w.answerBox(0)->click();
    clickAt(area, {textLeft + 10, box(w, 1)->y() + box(w, 1)->lineHeight() / 2});
    QVERIFY(w.session().view().choices[1].ticked);
    QVERIFY(!w.session().view().choices[0].ticked);
  }

  void boxesGrowWithTheTextAndStayLevelWithItsFirstLine_data() {
    QTest::addColumn<int>("size");
    for (int size : {6, 8, 10, 13, 16}) QTest::addRow("%d pt", size) << size;
  }
  void boxesGrowWithTheTextAndStayLevelWithItsFirstLine() {
    QFETCH(int, size);
    Sitting s;
    frmMain& w = s.open();
    w.findChild<QScrollBar*>("scrTextSize")->setValue(size);
    QuestionArea* area = areaOf(w);
    const QImage image = area->grab().toImage();
    const int textLeft = units::twipsToPixels(500);
    int previousBottom = -1;
    for (int i = 0; i < 3; ++i) {
      AnswerBox* b = box(w, i);
      const QRect indicator = b->indicatorRect().translated(b->pos());
      const Ink ink = firstInkRun(image, textLeft, b->y(), b->y() + b->height());
      QVERIFY2(ink.top >= 0, "the choice's text is painted under its box");
      // The brackets of "(A)" reach a little below the letters: a little leeway at large sizes.
      const double inkCentre = (ink.top + ink.bottom + 1) / 2.0;
      const double boxCentre = indicator.top() + indicator.height() / 2.0;
      QVERIFY2(std::abs(boxCentre - inkCentre) <= std::max(2.0, 0.12 * (ink.bottom - ink.top + 1)),
               qPrintable(QString("box centre %1, first line %2..%3").arg(boxCentre).arg(ink.top).arg(ink.bottom)));
      // As tall as most of the line, and never over the next choice's box.
      QVERIFY2(indicator.height() >= (ink.bottom - ink.top + 1) * 0.6, qPrintable(QString::number(indicator.height())));
      QVERIFY(indicator.top() > previousBottom);
      previousBottom = indicator.bottom();
    }
  }
};

QTEST_MAIN(StudentAccessTest)
#include "student_access_test.moc"
