// The sitting's windows and the prompt windows kept for the program's life: a script's property
// statements reach them before they were ever shown, what a script changes stays for the next
// showing while what belongs to one showing (an answer, an entry) does not, one feedback window
// serves both outcomes, a nested showing gets a window of its own, and a kept window closes, opens
// again modally and hands the focus back each time.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <functional>

#include "examrun/ui/frm_explanation.h"
#include "examrun/ui/frm_full_exhibit.h"
#include "examrun/ui/frm_help.h"
#include "examrun/ui/frm_marked_questions.h"
#include "examrun/ui/frm_test_message.h"
#include "common/test_data.h"
#include "examrun/ui/kept_windows.h"
#include "examrun/ui/picture_entry_windows.h"
#include "delivery/ui/frm_nquestions.h"
#include "examrun/ui/session_windows.h"
#include "script/property_statements.h"
#include "script/ui/property_access.h"
#include "support/fakes.h"
#include "common/ui/dialog_settings.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/qt_text.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::testing::FakePlatform;
using quiz::testing::FakePrompts;
using quiz::testing::TempFolder;

namespace {

std::string same(const std::string& text) { return text; }

QPlainTextEdit* textField(QWidget* window, int index) {
  for (QPlainTextEdit* f : window->findChildren<QPlainTextEdit*>("Text1"))
    if (f->property("index").toInt() == index) return f;
  return nullptr;
}

// Works the modal window that opens next, once the event loop runs, and then closes it.
void whileShown(const std::function<void(QDialog&)>& work) {
  QTimer::singleShot(0, [work] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(modal);
    work(*modal);
    if (modal->isVisible()) modal->accept();
  });
}

}  // namespace

class KeptWindowsTest : public QObject {
  Q_OBJECT
 private:
  FakePrompts prompts_;
  FakePlatform platform_;
  TempFolder folder_;
  SessionWindowContext context_;
  std::unique_ptr<KeptWindows> kept_;
  std::unique_ptr<QtPrompts> shownPrompts_;  // the program's prompts, through their real windows
  QtPropertyWindows windows_;
  TestData data_{prompts_, platform_};

  void set(const std::string& statement) { script::runSetProperty(statement, same, windows_, prompts_); }
  std::string get(const std::string& target) {
    return script::readProperty("GETPROPERTY(" + target + ")", same, windows_);
  }

  // Shows the window a script name reaches, as the sitting does, running WORK while it is shown.
  void showByScriptName(const QString& name, const std::function<void(QDialog&)>& work) {
    whileShown(work);
    show(name);
  }
  void show(const QString& name) {
    if (name == "explanation") {
      showExplanationWindow(nullptr, context_, ExplanationWindowRequest{"Because.", ""});
    } else if (name == "correct" || name == "incorrect") {
      FeedbackWindowRequest r;
      r.text = "Graded.";
      r.correct = name == "correct";
      r.title = r.correct ? "Correct" : "Incorrect";
      showFeedbackWindow(nullptr, context_, r);
    } else if (name == "reviewq") {
      showMarkedQuestionsWindow(nullptr, context_, MarkedListForm::Cancel, {{2, "Question 2", "Selected: B "}});
    } else if (name == "instructions" || name == "_help") {
      showHelpWindow(nullptr, context_, HelpWindowRequest{"Answer all.", "Instructions"});
    } else if (name == "msgbox") {
      shownPrompts_->information("Saved.", "Note");
    } else if (name == "prompt") {
      shownPrompts_->yesNo("Go on?", "Question");
    } else if (name == "selectq") {
      askQuestionCount("Networking Basics", 5, false, liveRunner(), &kept_->questionCount());
    } else if (name == "hotspot" || name == "draganddrop") {
      const PictureEntryContext pictures{[this] { return folder_.str(); }, {}, {}};
      const std::string request = name == "hotspot" ? "Chart.png,0,0,300,300" : "Chart.png,10,Chart.png,0,0,150,150";
      runPictureEntry(name == "hotspot" ? "HotSpot" : "DragAndDrop", request, "", prompts_, liveRunner(), pictures);
    } else if (name.startsWith("input")) {
      const std::string kind = name == "input" ? "String" : name == "inputdoc" ? "Doc" : name == "inputlist" ? "List" : "Order";
      shownPrompts_->inputDialog(kind, "Pick,Red,Green", "Colour", {});
    } else {
      showExhibitWindow(nullptr, context_, ExhibitWindowRequest{"Chart.png", ""});
    }
  }

 private slots:
  void initTestCase() {
    dialogSettings().platform = &platform_;
    context_.testFolder = folder_.str();
    context_.testTitle = "Networking Basics";
    for (const char* cue : {"cor.wav", "wro.wav"}) std::ofstream(folder_.file(cue)) << "RIFF";
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(QString::fromStdString(folder_.file("Chart.png"))));
  }
  void init() {
    prompts_.shown.clear();
    platform_.sounds.clear();
    kept_ = std::make_unique<KeptWindows>();
    shownPrompts_ = std::make_unique<QtPrompts>();
    kept_->setPrompts(shownPrompts_.get());
    kept_->setTestData(&data_);
    setKeptWindows(kept_.get());
    windows_.setWindowMaker([this](const QString& name) { return kept_->window(name); });
  }
  void cleanup() {
    setKeptWindows(nullptr);
    kept_.reset();
    shownPrompts_.reset();
  }

  // A statement that names a window not shown yet makes it and changes it; the window shows the
  // change when it opens, and a change made while it is shown is still there at its next showing.
  void scriptChangesReachAndStay_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("button");
    QTest::newRow("explanation") << "explanation" << "frmExplanation" << "cmdOK";
    QTest::newRow("feedback, correct") << "correct" << "frmTestMessage" << "cmdOK";
    QTest::newRow("feedback, incorrect") << "_incorrect" << "frmTestMessage" << "cmdOK";
    QTest::newRow("instructions") << "instructions" << "frmHelp" << "cmdOK";
    QTest::newRow("help, underscored") << "_help" << "frmHelp" << "cmdOK";
    QTest::newRow("exhibit") << "exhibit" << "frmFullExhibit" << "cmdClose";
    QTest::newRow("marked questions") << "reviewq" << "frmMarkedQuestions" << "Command1";
    QTest::newRow("message box") << "msgbox" << "frmaMsgBox" << "cmdOK";
    QTest::newRow("yes/no prompt") << "prompt" << "frmQuestion" << "cmdYES";
    QTest::newRow("one-line entry") << "input" << "frmInput" << "cmdOK";
    QTest::newRow("document entry") << "inputdoc" << "frmInputDoc" << "cmdOK";
    QTest::newRow("list entry") << "inputlist" << "frmInputList" << "cmdOK";
    QTest::newRow("ordering entry") << "inputorder" << "frmInputOrder" << "cmdReset";
    QTest::newRow("question count") << "selectq" << "frmNQuestions" << "cmdOK";
    QTest::newRow("hot spot") << "hotspot" << "frmHotSpot" << "cmdSubmit";
    QTest::newRow("drag and drop") << "draganddrop" << "frmDragAndDrop" << "cmdReset";
  }

  // The e-mail, splash, score and browser windows are reached before they ever showed, made hidden
  // (their showings are the e-mail window's, the splash command's, the score window's and the
  // browser's tests).
  void reachedBeforeTheyShow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("e-mail") << "email" << "frmEmail";
    QTest::newRow("splash") << "_splash" << "frmSplash";
    QTest::newRow("score report") << "scorereport" << "frmScore";
    QTest::newRow("browser") << "browser" << "frmBrowser";
  }
  void reachedBeforeTheyShow() {
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    set("setproperty " + fromQs(name) + "..Tag early");
    QVERIFY(prompts_.shown.empty());
    QCOMPARE(get(fromQs(name) + "..Tag"), std::string("early"));
    QWidget* made = kept_->window(objectName);
    QVERIFY(made && !made->isVisible());
  }
  void scriptChangesReachAndStay() {
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    QFETCH(QString, button);
    const std::string target = fromQs(name) + "." + fromQs(button);
    set("setproperty " + target + ".Caption Got it");
    set("setproperty " + fromQs(name) + ".lblExtra.Caption x");  // no such control: error 730, not 91
    QCOMPARE(prompts_.shown.size(), size_t(1));
    QVERIFY(QString::fromStdString(prompts_.shown[0].message).contains("(Err#: 730)"));
    QCOMPARE(get(target + ".Caption"), std::string("Got it"));
    QWidget* made = kept_->window(objectName);
    QVERIFY(made && !made->isVisible());

    QDialog* firstShown = nullptr;
    showByScriptName(fromQs(name) == "_incorrect" ? "incorrect" : name, [&](QDialog& shown) {
      firstShown = &shown;
      QCOMPARE(shown.findChild<QPushButton*>(button)->text(), QString("Got it"));
      set("setproperty " + target + ".Caption Next one");
      set("setproperty " + fromQs(name) + "..Tag kept");
    });
    QCOMPARE(firstShown, made);
    QVERIFY(!made->isVisible());

    QDialog* secondShown = nullptr;
    showByScriptName(fromQs(name) == "_incorrect" ? "incorrect" : name, [&](QDialog& shown) {
      secondShown = &shown;
      QCOMPARE(shown.findChild<QPushButton*>(button)->text(), QString("Next one"));
    });
    QCOMPARE(secondShown, made);
    QCOMPARE(get(fromQs(name) + "..Tag"), std::string("kept"));
    QCOMPARE(prompts_.shown.size(), size_t(1));
  }

  // The test window is made when the sitting starts, not by a statement before it.
  void otherWindowsAreNotMade() {
    set("setproperty test.cmdOK.Caption Go");
    QCOMPARE(prompts_.shown.size(), size_t(1));
    QVERIFY(QString::fromStdString(prompts_.shown[0].message).contains("(Err#: 91)"));
  }

  // One feedback window: set up at each showing for its outcome (title, sound, text, score panel).
  void feedbackIsOneWindowForBothOutcomes() {
    struct Showing {
      bool correct;
      const char* title;
      const char* text;
      bool panel;
      const char* cue;
    };
    const Showing showings[] = {
        {true, "Correct", "Well done.", true, "cor.wav"},
        {false, "Not quite", "Read the chapter again.", false, "wro.wav"},
        {true, "Correct", "Right again.", false, "cor.wav"},
    };
    QPointer<QDialog> first;  // null again if the window of a showing does not outlive it
    bool firstSeen = false;
    for (const Showing& s : showings) {
      platform_.sounds.clear();
      FeedbackWindowRequest r;
      r.correct = s.correct;
      r.title = s.title;
      r.text = s.text;
      r.showScorePanel = s.panel;
      whileShown([&](QDialog& shown) {
        auto* feedback = qobject_cast<frmTestMessage*>(&shown);
        QVERIFY(feedback);
        if (!firstSeen) first = feedback;
        firstSeen = true;
        QCOMPARE(&shown, first.data());
        QCOMPARE(feedback->title(), QString(s.title));
        QCOMPARE(textField(feedback, 0)->toPlainText(), QString(s.text));
        QCOMPARE(feedback->scorePanel()->isVisible(), s.panel);
      });
      showFeedbackWindow(nullptr, context_, r);
      QCOMPARE(platform_.sounds.size(), size_t(1));
      QVERIFY(QString::fromStdString(platform_.sounds[0]).endsWith(s.cue));
    }
    QCOMPARE(first.data(), &kept_->feedback());
  }

  // Closed by the window manager's close box, the kept window opens again, modal over its owner,
  // and the owner has the focus back after each showing.
  void closedWindowOpensAgainAndReturnsTheFocus() {
    QWidget owner;
    owner.setObjectName("owner");
    owner.resize(500, 400);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    for (int showing = 0; showing < 2; ++showing) {
      bool worked = false;
      QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(modal);
        QCOMPARE(modal, &kept_->explanation());
        QVERIFY(modal->isModal());
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QCOMPARE(textField(modal, 0)->toPlainText(), QString("Showing %1").arg(showing));
        worked = true;
        modal->close();  // the close box
      });
      showExplanationWindow(&owner, context_, ExplanationWindowRequest{"Showing " + std::to_string(showing), ""});
      QVERIFY(worked);
      QVERIFY(!kept_->explanation().isVisible());
      QTRY_VERIFY(owner.isActiveWindow());
    }
  }

  // A feedback cancelled by the question's block loads unseen and leaves the window ready to show.
  void suppressedFeedbackLeavesTheWindowUsable() {
    FeedbackWindowRequest r;
    r.correct = false;
    r.title = "Incorrect";
    r.text = "unseen";
    r.suppressed = true;
    showFeedbackWindow(nullptr, context_, r);
    QVERIFY(!kept_->feedback().isVisible());
    r.suppressed = false;
    r.text = "seen";
    bool shown = false;
    whileShown([&](QDialog& window) {
      shown = window.isVisible() && &window == &kept_->feedback();
      QCOMPARE(textField(&window, 0)->toPlainText(), QString("seen"));
    });
    showFeedbackWindow(nullptr, context_, r);
    QVERIFY(shown);
  }

  // A window's own block (or a prompt raised from it) that asks for another window of its kind
  // gets a window of its own, and the kept one, still open under it, is untouched by it.
  void aNestedShowingGetsAWindowOfItsOwn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("explanation") << "explanation" << "frmExplanation";
    QTest::newRow("message box") << "msgbox" << "frmaMsgBox";
    QTest::newRow("yes/no prompt") << "prompt" << "frmQuestion";
    QTest::newRow("one-line entry") << "input" << "frmInput";
    QTest::newRow("document entry") << "inputdoc" << "frmInputDoc";
    QTest::newRow("list entry") << "inputlist" << "frmInputList";
    QTest::newRow("ordering entry") << "inputorder" << "frmInputOrder";
  }
  void aNestedShowingGetsAWindowOfItsOwn() {
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    QDialog* inner = nullptr;
    bool outerSeen = false;
    whileShown([&](QDialog& outer) {
      outerSeen = true;
      QCOMPARE(&outer, kept_->window(objectName));
      const QString outerTitle = outer.findChild<QLabel*>("lblTitle")->text();
      showByScriptName(name, [&](QDialog& shown) { inner = &shown; });
      QVERIFY(inner && inner != &outer);
      QVERIFY(outer.isVisible());
      QCOMPARE(outer.findChild<QLabel*>("lblTitle")->text(), outerTitle);
    });
    show(name);
    QVERIFY(outerSeen && inner);
  }

  // A prompt's answer or entry belongs to its showing: the next showing, closed without an answer
  // (the window manager's close), gives none, and its entry starts empty.
  void promptAnswersDoNotOutliveTheirShowing() {
    whileShown([](QDialog& shown) { shown.findChild<QPushButton*>("cmdYES")->click(); });
    QVERIFY(shownPrompts_->yesNo("Go on?", "Question"));
    whileShown([](QDialog& shown) { shown.close(); });
    QVERIFY(!shownPrompts_->yesNo("Go on?", "Question"));

    for (const char* kind : {"String", "Doc", "List", "Order"}) {
      whileShown([](QDialog& shown) {
        if (auto* line = shown.findChild<QLineEdit*>("Text1")) line->setText("first");
        if (auto* text = shown.findChild<QPlainTextEdit*>("Text1")) text->setPlainText("first");
        if (auto* list = shown.findChild<QComboBox*>("Combo1")) list->setCurrentIndex(0);
        for (QPushButton* b : shown.findChildren<QPushButton*>("chk"))
          if (b->isVisible()) b->click();
        shown.findChild<QPushButton*>("cmdOK")->click();
      });
      QVERIFY(!shownPrompts_->inputDialog(kind, "Pick,Red,Green", "Colour", {}).value_or("").empty());
      whileShown([](QDialog& shown) {
        if (auto* line = shown.findChild<QLineEdit*>("Text1")) QCOMPARE(line->text(), QString());
        if (auto* text = shown.findChild<QPlainTextEdit*>("Text1")) QCOMPARE(text->toPlainText(), QString());
        if (auto* list = shown.findChild<QComboBox*>("Combo1")) QCOMPARE(list->currentIndex(), -1);
        for (QPushButton* b : shown.findChildren<QPushButton*>("chk")) QVERIFY(b->isEnabled());
        shown.close();
      });
      QCOMPARE(shownPrompts_->inputDialog(kind, "Pick,Red,Green", "Colour", {}).value_or("?"), std::string());
    }
  }

  // A kept prompt takes the appearance keys once, and again only when they changed: a message shown
  // before the script was read gets the script's keys at its next showing.
  void promptTakesKeysReadAfterItsFirstShowing() {
    int applied = 0;
    setAppearanceHook([&applied](QWidget*, const std::string& prefix) { applied += prefix == "msgbox"; });
    const int expected[] = {1, 1, 2};
    for (int showing = 0; showing < 3; ++showing) {
      if (showing == 2) appearanceChanged();  // the script's keys were read
      showByScriptName("msgbox", [](QDialog&) {});
      QCOMPARE(applied, expected[showing]);
    }
    setAppearanceHook(nullptr);
  }

  // A kept window's event timer ticks only while the window is shown; its interval stays.
  void eventTimerTicksOnlyWhileShown() {
    set("setproperty explanation.EventTimer.Interval 10");
    auto* timer = kept_->explanation().findChild<QTimer*>("EventTimer");
    QVERIFY(timer && !timer->isActive());
    for (int showing = 0; showing < 2; ++showing) {
      whileShown([timer](QDialog&) {
        QVERIFY(timer->isActive());
        QSignalSpy ticks(timer, &QTimer::timeout);
        QVERIFY(ticks.wait(2000));
      });
      showExplanationWindow(nullptr, context_, ExplanationWindowRequest{"x", ""});
      QVERIFY(!timer->isActive());
    }
    QCOMPARE(get("explanation.EventTimer.Interval"), std::string("10"));
  }

  // The marked-questions list takes each showing's form and rows.
  void markedListIsSetUpForEachShowing() {
    struct Showing {
      MarkedListForm form;
      std::vector<MarkedRow> rows;
      bool cancelShown;
      ReviewChoice::Kind choice;
    };
    const Showing showings[] = {
        {MarkedListForm::Cancel, {{3, "Question 3", "Selected: A "}, {7, "Question 7", "Selected: N/A"}}, true,
         ReviewChoice::Kind::Cancel},
        {MarkedListForm::EndTest, {{9, "Question 9", "Answer: Paris"}}, false, ReviewChoice::Kind::EndTest},
    };
    for (const Showing& s : showings) {
      QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmMarkedQuestions*>(QApplication::activeModalWidget());
        QVERIFY(window);
        QCOMPARE(window, &kept_->markedQuestions());
        QCOMPARE(window->list()->topLevelItemCount(), int(s.rows.size()));
        QCOMPARE(window->list()->topLevelItem(0)->text(0), QString::fromStdString(s.rows[0].label));
        QCOMPARE(window->cancelButton()->isVisible(), s.cancelShown);
        (s.cancelShown ? window->cancelButton() : window->endTestButton())->click();
      });
      QCOMPARE(showMarkedQuestionsWindow(nullptr, context_, s.form, s.rows).kind, s.choice);
    }
  }

  // The exhibit's close caption from onshowexhibit is for one showing; a script's caption stays.
  void exhibitCaptionForOneShowing() {
    set("setproperty exhibit.cmdClose.Caption Done");
    whileShown([](QDialog& shown) { QCOMPARE(shown.findChild<QPushButton*>("cmdClose")->text(), QString("Back")); });
    showExhibitWindow(nullptr, context_, ExhibitWindowRequest{"Chart.png", "Back"});
    whileShown([](QDialog& shown) { QCOMPARE(shown.findChild<QPushButton*>("cmdClose")->text(), QString("Done")); });
    showExhibitWindow(nullptr, context_, ExhibitWindowRequest{"Chart.png", ""});
  }

  // The explanation's title from onshowexplanation's caption line is for one showing.
  void explanationCaptionForOneShowing() {
    whileShown([](QDialog& shown) { QCOMPARE(qobject_cast<frmExplanation*>(&shown)->title(), QString("Why B")); });
    showExplanationWindow(nullptr, context_, ExplanationWindowRequest{"x", "Why B"});
    whileShown([](QDialog& shown) { QCOMPARE(qobject_cast<frmExplanation*>(&shown)->title(), QString("Explanation")); });
    showExplanationWindow(nullptr, context_, ExplanationWindowRequest{"x", ""});
  }
};

QTEST_MAIN(KeptWindowsTest)
#include "kept_windows_test.moc"
