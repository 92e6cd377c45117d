#pragma once
// frmMain: the main test window of a sitting. It shows what the sitting model says and forwards
// every click, key and clock tick to it; it draws the question and places the answer controls.
#include <QWidget>
#include <array>
#include <QPoint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/host.h"
#include "common/placements.h"
#include "common/test_data.h"
#include "common/ui/modal_runner.h"
#include "examrun/question_blocks.h"
#include "examrun/question_display.h"
#include "session/session_host.h"
#include "session/test_session.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace quiz::ui {

class InlinePage;
class QuestionArea;
struct SessionWindowContext;
class frmMain;

// What the script engine will answer for the window (blocks, question blocks); until a script is
// loaded the defaults do nothing.
class SessionScriptHooks {
 public:
  virtual ~SessionScriptHooks() = default;
  virtual void runBlock(const std::string&) {}
  virtual bool runQuestionBlock(const std::string&) { return false; }
  // The question's onbuttonpress block; true when it asked for the next or previous question.
  virtual bool runButtonPress() { return false; }
  virtual const std::vector<std::string>& testScriptLines() {
    static const std::vector<std::string> none;
    return none;
  }
  virtual void runScriptLinesAt(size_t, const std::string&) {}
  // The question's display block before drawing, and its view step after; false when there is
  // no script to run it (the window then shows the typed-answer box itself).
  virtual void runDisplayBlock() {}
  virtual bool runViewStep() { return false; }
  // A click on the pick list: its text becomes the pick-list choice before onclicklist runs.
  virtual void setPickListChoice(const std::string&) {}
  // "defaulthelp off" of onshowhelp; "defaultresponse off" of onshowexplanation (read once).
  virtual bool helpSuppressed() { return false; }
  virtual bool takeExplanationSuppressed() { return false; }
  // A text of the script's display settings expanded for one drawing (the question prefix).
  virtual std::string expandText(const std::string& text) { return text; }
  // The window opened: the hooks take what the script's start-up chose for it.
  virtual void windowOpened(frmMain&) {}
};

class frmMain : public QWidget, public SessionHost, public DisplayBlockWindow, public ViewStepWindow {
  Q_OBJECT
  // The window's public variables that scripts read (and set) by name: 1 when End does not ask
  // for confirmation; who asked for the view step running now ("MAIN", "cmdNext", ...).
  Q_PROPERTY(int gConfirmExit READ gConfirmExit WRITE setGConfirmExit)
  Q_PROPERTY(QString gDispSource READ gDispSource)

 public:
  frmMain(TestData& data, Prompts& prompts, Platform& platform, QWidget* parent = nullptr);
  ~frmMain() override;

  TestSession& session() { return *session_; }
  int gConfirmExit() const { return session_->confirmExit() ? 0 : 1; }
  void setGConfirmExit(int doNotAsk) { session_->setConfirmExit(doNotAsk == 0); }
  QString gDispSource() const;
  TestData& testData() { return data_; }
  QuestionDisplaySettings& displaySettings() { return displaySettings_; }
  void setScriptHooks(SessionScriptHooks* hooks) { hooks_ = hooks ? hooks : &noHooks_; }

  // Window load: the sitting starts and question 1 is shown.
  void start();
  // How the sitting's windows run (the live runner until set): the clock, the transcript, the
  // windows over this one.
  void setRunner(ModalRunner& runner) { runner_ = &runner; }
  ModalRunner& runner() const { return *runner_; }

  // SessionHost.
  void applyAppearance() override;
  void showWindow() override;
  void drawQuestion() override;
  void runViewStep() override;
  void runBlock(const std::string& header) override { hooks_->runBlock(header); }
  bool runQuestionBlock(const std::string& header) override { return hooks_->runQuestionBlock(header); }
  const std::vector<std::string>& testScriptLines() override { return hooks_->testScriptLines(); }
  void runScriptLinesAt(size_t index, const std::string& endLine) override { hooks_->runScriptLinesAt(index, endLine); }
  void showFeedback(const std::string& text, bool correct) override;
  ReviewChoice showMarkedQuestions(MarkedListForm form, const std::vector<MarkedRow>& rows) override;
  void showScoreReport() override;
  std::string timeOfDayText() override;
  void setBusy(bool busy) override;
  void beforeFeedback() override;
  void timeLimitReached() override;

  // Controls by name, for the replay mode and the script's property access.
  QPushButton* button(const QString& name) const;
  // Alt with a letter: the window's own access keys (Alt+N Next, Alt+K Back, ...; never a letter
  // of an answer, A to I). Presses the control when it is shown and enabled; false otherwise or
  // when the letter is not one of them.
  bool pressAccessKey(QChar letter);
  // The control an access key letter stands for, or null.
  QWidget* accessKeyControl(QChar letter) const;
  QCheckBox* answerBox(int letter) const { return chkAnswer_[static_cast<size_t>(letter)]; }  // 0..7
  QCheckBox* markBox() const { return chkMarkQuestion_; }
  QPlainTextEdit* typedAnswerBox() const { return txtAnswer_; }
  // The windows the buttons open.
  void showExplanation();
  void showHelp();
  void showExhibit();
  // The script's test.move: the window takes the place at once (a width or height of 0 keeps its own).
  void moveByScript(const WindowPlacement& place);
  // Titles and captions that the script's start-up chooses.
  void setFeedbackTitles(const std::string& correct, const std::string& incorrect, const std::string& instructions) {
    correctTitle_ = correct;
    incorrectTitle_ = incorrect;
    instructionsTitle_ = instructions;
  }
  void setPendingExplanationCaption(const std::string& caption) { pendingExplanationCaption_ = caption; }
  void setPendingExhibitCaption(const std::string& caption) { pendingExhibitCaption_ = caption; }
  // Copies the script reads back.
  const std::string& lastCorrectFeedback() const { return lastCorrectFeedback_; }
  const std::string& lastIncorrectFeedback() const { return lastIncorrectFeedback_; }
  const std::string& explanationText() const { return explanationText_; }
  // A document the script showed in the explanation window becomes the explanation text.
  void setExplanationText(const std::string& text) { explanationText_ = text; }

  // wb1, the page the script shows in the question area.
  InlinePage& inlinePage() { return *inlinePage_; }

  // Redraws the question for a resize or a text-size change; the view step follows when fill-in
  // boxes, drop-downs, list boxes, the multi-line box or the browser were shown.
  void redrawQuestion();

  // DisplayBlockWindow: the display block's directives (frm_main_blocks.cpp).
  void resetDisplayRequests() override;
  void addInlineImage(const std::string& file) override;
  void requestExhibitButton(const std::string& caption) override;
  void addToPickList(const PickListFill& fill) override;
  std::array<std::string, kOptionButtons> optionCaptions();
  void showOptionPanel(const OptionPanelFill& fill) override;
  std::string questionScript() override { return data_.current().script; }
  void storeQuestionScript(const std::string& script) override { data_.current().script = script; }
  // ViewStepWindow: what the view step does to the typed-answer box and the scroll bar.
  bool typedAnswerWanted() override { return typedWanted_; }
  void clearTypedAnswerWanted() override { typedWanted_ = false; }
  void showTypedAnswer() override;
  void hideTypedAnswer() override;
  bool typedAnswerVisible() override;
  void focusTypedAnswer() override;
  void forceScrollBar() override;
  void navigate(script::Navigation direction) override;
  QComboBox* pickList() const { return cmbList_; }
  QRadioButton* optionButton(int index) const { return opt_[static_cast<size_t>(index)]; }
  // The size grip (appearance key "test.resizable on"): shows it and lets it size the window.
  void setResizable(bool on);
  bool resizable() const { return resizable_; }
  // One tick of the one-second clock.
  void clockTick();

 public slots:
  // Public methods a script may call by name.
  void PopulateDropDown();
  void CloneDropDowns();
  void AlignDropDowns();
  void doSetupMatch();
  void ShowAnswersInDropDowns();
  void ShowPrevAnswersInDropDowns();
  void doParsePrevAnswer();
  void doSelectPrevAnswer();
  void doEndRoutine();
  void doSaveLog() { session_->doSaveLog(); }
  void doOnShowAnswers() { session_->doOnShowAnswers(); }
  void doNetStuff() { session_->doNetStuff(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void setTabOrder();
  void addAccessKeys();
  void nameControls();
  void layoutOnResize();
  // The place of the script's slot 1 when it holds one; otherwise the centre of the screen.
  void placeOnLoad();
  void showView();
  void placeAnswerControls(const QuestionLayout& layout);
  // Part of the drawing in frm_main_blocks.cpp: the controls a drawing starts without, the
  // display requests handed to the drawing, and the pick list and option panel placed.
  void resetQuestionControls();
  void connectDisplayControls();
  std::vector<std::unique_ptr<textview::Picture>> loadInlineImages();
  void placeDisplayControls(const QuestionLayout& layout);
  void applyScroll(const ScrollSetting& scroll, bool visible);
  void scrollQuestion(int value);
  // The size grip's press, drag and release (frm_main_sizing.cpp).
  bool handleSizeGrip(QEvent* event);
  // Activation: a question whose exhibit button or option panel stands left of the area is drawn
  // again.
  void relayoutOnActivation();
  // Drop-downs and fill-in boxes write their joined values into the typed-answer box.
  void joinAnswers(bool fromDropDowns);
  // The comma-separated items of the first line of choice A, trimmed.
  std::vector<std::string> firstLineItems(const std::string& text) const;
  void connectControls();
  SessionWindowContext windowContext() const;
  // Runs a model operation and then shows the model's state.
  template <typename F>
  void act(F&& f);

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  ModalRunner* runner_ = &liveRunner();
  std::unique_ptr<TestSession> session_;
  QuestionDisplaySettings displaySettings_;
  SessionScriptHooks noHooks_;
  SessionScriptHooks* hooks_ = &noHooks_;
  double questionScale_ = 1;
  bool showingView_ = false;
  std::optional<QPoint> titlePress_;  // where the title strip was pressed, until a drag or release
  bool typedWanted_ = false;
  // Display requests of the question's display block.
  std::vector<std::string> inlineImages_;
  std::string exhibitCaption_;
  bool exhibitRequested_ = false;
  bool resizable_ = false;
  bool gripDragging_ = false;
  std::string correctTitle_ = "Correct", incorrectTitle_ = "Incorrect", instructionsTitle_ = "Instructions";
  std::string pendingExplanationCaption_, pendingExhibitCaption_;
  std::string lastCorrectFeedback_, lastIncorrectFeedback_, explanationText_;

  QLabel* lblTitleBar_;
  QLabel* lblTestName_;
  QFrame* picTimeBack_;
  QLabel* lblElapsed_;
  QLabel* lblElapsedData_;
  QFrame* picScoreBack_;
  QLabel* lblScore_;
  QFrame* ScoreBar_;
  QLabel* ScoreBarData_;
  QFrame* picMainBack_;
  QFrame* picQScroll_;
  QuestionArea* picQuestionArea_;
  QScrollBar* Scroll1_;
  QLabel* lblQCounter_;
  QLabel* lblObjective_;
  QCheckBox* chkMarkQuestion_;
  QPushButton* cmdReview_;
  QScrollBar* scrTextSize_;
  QLabel* lblTextSize_;
  QPushButton* cmdHelp_;
  QPushButton* cmdPrint_;
  QLabel* lblQuestionPrompt_;
  QPushButton* cmdExplanation_;
  QPushButton* cmdShowAnswers_;
  QPushButton* cmdBack_;
  QPushButton* cmdNext_;
  QPushButton* cmdExit_;
  QPushButton* cmdShowExhibit_;
  QLabel* lblSizeHandle_;
  QTimer* Timer1_;
  QTimer* EventTimer_;
  std::array<QPushButton*, 5> Button_{};
  QLineEdit* txtGetFocus_;
  QLabel* Label1_;
  QLabel* Label2_;
  QLabel* txtQChecksum_;
  std::array<QCheckBox*, 8> chkAnswer_{};
  QPlainTextEdit* txtAnswer_;
  std::array<QLineEdit*, 5> textbox_{};
  std::array<QComboBox*, 5> dropdown_{};
  std::array<QListWidget*, 5> listbox_{};
  QPlainTextEdit* txtMultiLine_;
  QWidget* wb1_;
  std::unique_ptr<InlinePage> inlinePage_;  // shows wb1's pages; goes before wb1
  QComboBox* cmbList_;
  QFrame* picOptions_;
  std::array<QRadioButton*, 9> opt_{};
  std::array<QLabel*, 4> border_{};
};

}  // namespace quiz::ui
