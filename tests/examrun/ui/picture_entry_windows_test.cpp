// The hot-spot and drag-and-drop windows offscreen: clicks on and off the target and undo, drags
// with the mouse and moves with the keyboard, Reset and Submit, the window sizes, and the entries
// run by actions as a replay runs them.
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "common/input_operation.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/replay_driver.h"
#include "examrun/ui/frm_drag_and_drop.h"
#include "examrun/ui/frm_hot_spot.h"
#include "examrun/ui/picture_entry_windows.h"
#include "support/fakes.h"

using namespace quiz;
using namespace quiz::ui;
using quiz::picture::TwipPoint;
using quiz::testing::TempFolder;

namespace {

// Fills a picture of the given size with one colour and saves it as PNG; if the save fails,
// QVERIFY marks the running test failed and returns only from this helper.
void writePicture(const std::string& path, int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QVERIFY(image.save(QString::fromStdString(path), "PNG"));
}

// The button that changes is always the left one; it counts as held for presses and moves but not
// on the release, as Qt reports the buttons after the event. The event is sent directly, so it is
// handled before this returns.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Drags an object by the mouse: takes hold at (5, 5) inside it and lets go after moving by `by`.
void dragBy(QLabel* object, QPoint by) {
  // Both moves are in the object's own coordinates, which shift as the window moves the object
  // with the pointer, so the two offsets together come to exactly `by` and the release at the grab
  // point adds nothing.
  sendMouse(object, QEvent::MouseButtonPress, QPoint(5, 5));
  sendMouse(object, QEvent::MouseMove, QPoint(5, 5) + by / 2);
  sendMouse(object, QEvent::MouseMove, QPoint(5, 5) + by - by / 2);
  sendMouse(object, QEvent::MouseButtonRelease, QPoint(5, 5));
}

// The three callables give the picture folder, the question text and the typed earlier answer;
// each captures its value by copy, so the context stays usable after the arguments are gone.
PictureEntryContext contextFor(const TempFolder& folder, std::string typed = {}, std::string question = {}) {
  return PictureEntryContext{[path = folder.str()] { return path; }, [question] { return question; },
                             [typed] { return typed; }};
}

// Runs the windows through the replay and notes which opened and the previous answer each kept.
class SpyRunner : public ModalRunner {
 public:
  explicit SpyRunner(ReplayDriver& replay) : replay_(replay) {}
  // Notes the window's name and the text of its previous-answer label, if it has one, before the
  // replay works the window; `previous` keeps the last label found.
  void run(QDialog& window, const std::string& name, const Answer& answer) override {
    windows << window.objectName();
    if (auto* label = window.findChild<QLabel*>("lblPrevAnswer")) previous = label->text();
    replay_.run(window, name, answer);
  }
  void show(QDialog& window, const std::string& name) override { replay_.show(window, name); }
  void work(const std::function<void()>& live, const Answer& answer) override { replay_.work(live, answer); }
  void record(std::string_view event, std::initializer_list<std::string_view> fields) override {
    replay_.record(event, fields);
  }
  // Reports that windows are not worked in real time, as the replay does not wait for a person.
  bool realTime() const override { return false; }

  QStringList windows;
  QString previous;

 private:
  // Held by reference, so the replay driver must outlive the spy.
  ReplayDriver& replay_;
};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class PictureEntryWindowsTest : public QObject {
  Q_OBJECT
 private:
  // Shared by every test slot and filled once by initTestCase.
  TempFolder folder_;

 private slots:
  // At 15 twips to a pixel the board is 6000 x 4500 twips, the narrow picture 3000 x 1500 and each
  // object 450 x 450.
  void initTestCase() {
    writePicture(folder_.file("map.png"), 300, 200, QColor(200, 220, 240));
    writePicture(folder_.file("board.png"), 400, 300, QColor(230, 230, 210));
    writePicture(folder_.file("narrow.png"), 200, 100, QColor(230, 230, 210));
    writePicture(folder_.file("red.png"), 30, 30, Qt::red);
    writePicture(folder_.file("blue.png"), 30, 30, Qt::blue);
  }

  void hotSpotClicksChooseUndoAndSubmit() {
    frmHotSpot window;
    QVERIFY(window.loadPicture(folder_.file("map.png")));
    // The rectangle is x, y, width and height in twips.
    window.setTarget(TwipRect{1500, 1500, 1500, 750});  // 100, 100, 100 x 50 pixels
    window.show();
    QCOMPARE(window.picture()->size(), QSize(300, 200));
    // The window's height is the button strip, the 200-pixel picture and a margin above and below
    // it.
    QCOMPARE(window.height(), frmHotSpot::kStrip + 200 + 2 * frmHotSpot::kMargin);
    QCOMPARE(window.target()->geometry(), QRect(100, 100, 100, 50));
    QVERIFY(!window.submitButton()->isEnabled());
    QVERIFY(!window.marker()->isVisible());
    QCOMPARE(window.marker()->color(), QColor(Qt::black));
    QCOMPARE(window.hint()->text(), QString("Click proper area on image"));

    // On the target: chosen, the marker up-left of the pointer by 175 x 150 twips.
    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(120, 110));
    // The click at (120, 110) lies inside the target's 100 to 200 by 100 to 150 pixels.
    QCOMPARE(window.entry().result(), std::string("On the Mark"));
    QVERIFY(window.submitButton()->isEnabled());
    QVERIFY(window.marker()->isVisible());
    // The click is 1800, 1650 twips; less 175, 150 it is 1625, 1500, which in whole pixels is 108,
    // 100.
    QCOMPARE(window.marker()->pos(), QPoint((1800 - 175) / 15, (1650 - 150) / 15));
    QCOMPARE(window.hint()->text(), QString("To undo selection, click anywhere on image."));
    // Anywhere again: undone.
    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(250, 20));
    // A second click anywhere clears the choice, whether or not it lands on the target.
    QVERIFY(!window.submitButton()->isEnabled());
    QVERIFY(!window.marker()->isVisible());
    QCOMPARE(window.hint()->text(), QString("Click proper area on image."));
    // Then outside the target, and Submit.
    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(20, 20));
    // A click off the target is still a choice and enables Submit; no result exists until Submit
    // closes the window.
    QVERIFY(window.submitButton()->isEnabled());
    QVERIFY(!window.result());
    window.submitButton()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), std::optional<std::string>("Off the Mark"));
  }

  void escapeClosesEitherWindowWithoutAnAnswer() {
    frmHotSpot hot;
    QVERIFY(hot.loadPicture(folder_.file("map.png")));
    hot.show();
    QTest::mouseClick(hot.picture(), Qt::LeftButton, {}, QPoint(20, 20));
    // Escape after a click still leaves no result.
    QTest::keyClick(&hot, Qt::Key_Escape);
    QVERIFY(!hot.isVisible());
    QVERIFY(!hot.result());

    frmDragAndDrop drag;
    // The request is the picture, the grid, then for each object its file, start x, y and target
    // x, y in twips, as the positions checked below bear out.
    QCOMPARE(drag.load(picture::parseDragRequest("board.png,10,red.png,300,300,1200,1350"), folder_.str()),
             std::string());
    drag.show();
    QTest::keyClick(&drag, Qt::Key_Escape);
    QVERIFY(!drag.isVisible());
    QVERIFY(!drag.result());
  }

  void dragSnapsResetsAndSubmits() {
    frmDragAndDrop window;
    QCOMPARE(window.load(picture::parseDragRequest("board.png,10,red.png,300,300,1200,1350,"
                                                   "blue.png,3000,300,3000,300"),
                         folder_.str()),
             std::string());
    window.show();
    QVERIFY(window.picture()->isVisible());
    QCOMPARE(window.grid(), 10);
    // 6000 twips of picture plus 180 gives 6180 twips, 412 pixels.
    QCOMPARE(window.width(), 6180 / 15);  // picture + 180 twips
    QCOMPARE(window.picture()->x(), 2);
    // The start of 300, 300 twips is 20, 20 pixels; the second object starts at 3000 twips, 200
    // pixels.
    QCOMPARE(window.object(0)->pos(), QPoint(20, 20));
    QCOMPARE(window.object(1)->pos(), QPoint(200, 20));
    QVERIFY(window.object(1)->isVisible());
    // The request names two objects, so the third slot stays hidden.
    QVERIFY(!window.object(2)->isVisible());
    QVERIFY(!window.submitButton()->isEnabled());
    QVERIFY(!window.resetButton()->isEnabled());

    // Let go at 1245, 1290 twips: it rests at 1200, 1350, brought to the front.
    dragBy(window.object(0), QPoint(63, 66));
    // From 20, 20 plus 63, 66 the object lands at 83, 86 pixels, 1245, 1290 twips; rounded to the
    // nearest 150 twips (the grid of 10 pixels) this is 1200, 1350, or 80, 90 pixels.
    QCOMPARE(window.object(0)->pos(), QPoint(80, 90));
    QCOMPARE(window.entry().place(0), (TwipPoint{1200, 1350}));
    QVERIFY(window.submitButton()->isEnabled());
    QVERIFY(window.resetButton()->isEnabled());
    // Dragged off the top-left: one step in from each edge.
    dragBy(window.object(1), QPoint(-400, -100));
    QCOMPARE(window.entry().place(1), (TwipPoint{150, 150}));

    // Reset puts each object back at its start and disables both buttons again.
    window.resetButton()->click();
    QCOMPARE(window.object(0)->pos(), QPoint(20, 20));
    QCOMPARE(window.object(1)->pos(), QPoint(200, 20));
    QVERIFY(!window.submitButton()->isEnabled());
    QVERIFY(!window.resetButton()->isEnabled());

    dragBy(window.object(0), QPoint(63, 66));
    window.submitButton()->click();
    QVERIFY(!window.isVisible());
    // The second object's start equals its target, so after the reset only the first needed moving
    // for every position to be correct.
    QCOMPARE(window.result(), std::optional<std::string>("Correct Positions"));
  }

  void keyboardChoosesWithTabAndMovesOneStep() {
    frmDragAndDrop window;
    QCOMPARE(window.load(picture::parseDragRequest("board.png,10,red.png,300,300,450,150,"
                                                   "blue.png,3000,300,3000,300"),
                         folder_.str()),
             std::string());
    window.show();
    QApplication::setActiveWindow(&window);
    window.object(0)->setFocus();
    QTest::keyClick(window.object(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.object(1));
    // One step is 150 twips, so Down takes the second object from 300 to 450 twips down.
    QTest::keyClick(window.object(1), Qt::Key_Down);
    QCOMPARE(window.entry().place(1), (TwipPoint{3000, 450}));
    QTest::keyClick(window.object(1), Qt::Key_Tab);  // Submit and Reset are now enabled, and next
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.object(0));
    // The first object starts at 300, 300: Right gives 450, 300, Up gives 450, 150, and the second
    // Up is refused.
    QTest::keyClick(window.object(0), Qt::Key_Right);
    QTest::keyClick(window.object(0), Qt::Key_Up);
    QTest::keyClick(window.object(0), Qt::Key_Up);  // stays one step from the top
    QCOMPARE(window.entry().place(0), (TwipPoint{450, 150}));
    QCOMPARE(window.object(0)->pos(), QPoint(30, 10));
    // The first object now sits on its target of 450, 150, while the second stands one step below
    // its own target of 3000, 300, so the result names one object.
    QCOMPARE(window.entry().result(), std::string("[Incorrect Positions for Objects 1 ]"));
  }

  void narrowPictureIsCentredAndOneLineQuestionBecomesTheCaption() {
    frmDragAndDrop window;
    QCOMPARE(window.load(picture::parseDragRequest("narrow.png,10,red.png,300,300,450,150"), folder_.str()),
             std::string());
    // A question of two lines keeps the fixed caption; only a one-line question replaces it.
    window.setQuestionText("Line one\r\nLine two");
    QCOMPARE(window.caption()->text(), QString(frmDragAndDrop::kCaption));
    window.setQuestionText("Put the red square in the top-left corner.");
    window.show();
    QCOMPARE(window.caption()->text(), QString("Put the red square in the top-left corner."));
    // The window keeps its 5985-twip width although the picture is only 3000 twips; the picture is
    // centred at 1492 twips, 99 pixels.
    QCOMPARE(window.width(), 5985 / 15);
    QCOMPARE(window.picture()->x(), ((5985 - 3000) / 2) / 15);
    // The buttons keep to the right edge, the caption beside them.
    QCOMPARE(window.submitButton()->x(), (5985 - 1215 - 90) / 15);
    QCOMPARE(window.resetButton()->x(), window.submitButton()->x());
  }

  void missingPicturesAreNamedAndGiveNoAnswer() {
    testing::FakePrompts prompts;
    const PictureEntryContext context = contextFor(folder_);
    // Each entry with a missing picture gives no answer and shows one message naming the file; for
    // the drag request the board and red.png exist and only gone.png is missing.
    QVERIFY(!runPictureEntry("HotSpot", "nothere.png,1,2,3,4", "", prompts, liveRunner(), context));
    QVERIFY(!runPictureEntry("DragAndDrop", "board.png,10,red.png,0,0,0,0,gone.png,0,0,0,0", "", prompts, liveRunner(),
                             context));
    QCOMPARE(prompts.shown.size(), size_t(2));
    QCOMPARE(prompts.shown[0].message,
             std::string("The picture file \"nothere.png\" of the hot-spot entry could not be loaded."));
    QCOMPARE(prompts.shown[1].message,
             std::string("The picture file \"gone.png\" of the drag-and-drop entry could not be loaded."));
    QCOMPARE(prompts.shown[1].title, std::string("QuizScript Error"));
  }

  // The entries worked by actions through the shared input operation, as a replayed sitting works
  // them: the results and the previous answer, and the input lines of the transcript.
  void actionsWorkTheEntries() {
    TempFolder work;
    // Hot-spot actions are twips: 1800, 1650 is on the target, 100, 100 undoes it and 300, 300
    // lands off it. In the drags, 1240, 1290 snaps to the first object's target, and the second
    // object is taken far off its own.
    std::ofstream(work.file("actions.txt"), std::ios::binary) << "hotspot 1800 1650\n"
                                                                 "hotspot 100 100\n"
                                                                 "hotspot 300 300\n"
                                                                 "submit\n"
                                                                 "drag 0 1240 1290\n"
                                                                 "reset\n"
                                                                 "drag 1 -50 9000\n"
                                                                 "drag 0 1240 1290\n"
                                                                 "submit\n";
    std::string error;
    ReplayDriver replay;
    QVERIFY(replay.start(work.file("actions.txt"), work.file("transcript.txt"), &error));
    QtPrompts prompts(replay);
    installPictureEntries(prompts, contextFor(folder_, "my earlier answer"));
    PromptValues values;
    // The trailing line break in the hot-spot request is accepted, and the transcript records the
    // request without it.
    QCOMPARE(runInputOperation(prompts, values, "HotSpot", "map.png,1500,1500,1500,750\r\n", ""),
             std::string("Off the Mark"));
    QCOMPARE(runInputOperation(prompts, values, "DragAndDrop",
                               "board.png,10,red.png,300,300,1200,1350,blue.png,3000,300,3000,300", ""),
             std::string("[Incorrect Positions for Objects 1 ]"));
    // Every action line was used up by the two entries.
    QVERIFY(replay.actions().empty());
    QCOMPARE(readAll(work.file("transcript.txt")),
             std::string("input\tHotSpot\t\tmap.png,1500,1500,1500,750\tOff the Mark\n"
                         "input\tDragAndDrop\t\tboard.png,10,red.png,300,300,1200,1350,blue.png,3000,300,3000,300\t"
                         "[Incorrect Positions for Objects 1 ]\n"));
  }

  // Each context's typed answer is what the window shows as the previous answer.
  void previousAnswerComesFromTheTypedAnswerBox() {
    TempFolder work;
    std::ofstream(work.file("actions.txt"), std::ios::binary) << "hotspot 1800 1650\nsubmit\n"
                                                                 "drag 0 1240 1290\nsubmit\n";
    std::string error;
    ReplayDriver replay;
    QVERIFY(replay.start(work.file("actions.txt"), work.file("transcript.txt"), &error));
    SpyRunner spy(replay);
    testing::FakePrompts prompts;
    QCOMPARE(runPictureEntry("HotSpot", "map.png,1500,1500,1500,750", "", prompts, spy, contextFor(folder_, "Paris")),
             std::optional<std::string>("On the Mark"));
    QCOMPARE(spy.previous, QString("Paris"));
    QCOMPARE(runPictureEntry("DragAndDrop", "board.png,10,red.png,300,300,1200,1350", "", prompts, spy,
                             contextFor(folder_, "Rome")),
             std::optional<std::string>("Correct Positions"));
    QCOMPARE(spy.previous, QString("Rome"));
    QCOMPARE(spy.windows, QStringList({"frmHotSpot", "frmDragAndDrop"}));
  }
};

// Creates the application object and runs each private slot in turn, initTestCase first.
QTEST_MAIN(PictureEntryWindowsTest)
#include "picture_entry_windows_test.moc"
