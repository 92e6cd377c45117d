#pragma once
// frmScore: the score report window shown once a sitting has ended. It shows the score against the
// passing score as lines and bars, the verdict, the date and elapsed time, and the read-only
// summary report; it prints the score sheet and the study aid report.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "common/host.h"
#include "common/test_data.h"
#include "common/ui/modal_runner.h"
#include "session/test_session.h"
#include "results/score_figures.h"
#include "results/summary_report.h"

class QLabel;
class QFrame;
class QPlainTextEdit;
class QTextEdit;
class QPushButton;
class QTimer;
class QComboBox;

namespace quiz::ui {

class DeferredTextView;

class frmScore : public QDialog {
  Q_OBJECT
 public:
  // A report longer than this does not go into txtReport (the text box's capacity).
  static constexpr int kTextBoxLimit = 65535;

  // Loads the window: hides the session window (sessionWindow may be null), runs onshowreport and
  // fills the score lines, bars and verdict, then runs scorereport_load.
  frmScore(TestData& data, TestSession& session, Prompts& prompts, QWidget* sessionWindow = nullptr,
           QWidget* parent = nullptr);
  // The window kept for the program's life: its controls only, hidden, so that a script's property
  // statements reach it before the sitting ends; open() loads it for a showing.
  frmScore(TestData& data, Prompts& prompts, QWidget* parent = nullptr);
  // Loads the window for the sitting that has ended (as the first constructor does): what one
  // showing built before (the report, its questions, the script's text) is set aside first.
  void open(TestSession& session, QWidget* sessionWindow);
  // A showing of the kept window: open() sets up what is its own.
  void startShowing() {}
  void endShowing() {}

  // The activation steps: print buttons, appearance keys, placement, result header, info line and
  // (the first time) the summary report.
  void activate();
  // How the window is worked once shown: by the student, or by actions (the live runner until set).
  void setRunner(ModalRunner& runner) { runner_ = &runner; }

  // The end of the sitting empties txtReport just before it opens the window.
  void clearReport();

  const results::SummaryReport& report() const { return report_; }
  const std::string& customText() const { return customText_; }
  bool reportBuilt() const { return reportBuilt_; }

  // The button handlers.
  void printScoreSheet();
  void printStudyAidReport();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void load(QWidget* sessionWindow);
  void buildReport();
  void showProgress(const std::string& text, bool force = false);
  void layOut();
  // The report in txtReport: lines whose columns are set apart by tab characters are
  // shown as a grid, so that the columns line up whatever the text's width.
  void showReport(QTextEdit* box, const QString& text);
  void answerFromActions(ActionSource& actions);
  void exitWindow();

  TestData& data_;
  TestSession* session_ = nullptr;
  Prompts& prompts_;
  std::vector<QuestionRecord> questions_;
  results::ScoreFigures figures_;
  results::SummaryReport report_;
  std::string customText_;
  std::string grade_;
  int myBar_ = 0, passingBar_ = 0;
  bool reportBuilt_ = false;
  bool gridShown_ = false;  // txtReport shows the report (not a progress or "too large" text)
  bool activating_ = false;
  bool firstShow_ = true;
  ModalRunner* runner_ = &liveRunner();
  qint64 lastProgress_ = -1000;

  QLabel* lblTitleBar_;
  QLabel* lblTestName_;
  QFrame* Picture1_;
  QLabel* lblResultHeader_;
  QLabel* lblMyScore_;
  QLabel* lblPassingScore_;
  QLabel* Label1_;
  QLabel* Label4_;
  QLabel* barMyScore_;
  QLabel* barPassingScore_;
  QLabel* lblGrade_;
  QLabel* lblInfo_;
  QLabel* Label7_;
  QTextEdit* txtReport_;
  DeferredTextView* rtb1_;  // the whole report when it is too large for txtReport
  QPlainTextEdit* txtBackup_;
  QComboBox* cmbCategories_;
  QPushButton* cmdPrScore_;
  QPushButton* cmdPrReport_;
  QPushButton* cmdExit_;
  QTimer* EventTimer_;
  std::array<QLabel*, 4> lbl3D_{};
};

}  // namespace quiz::ui
