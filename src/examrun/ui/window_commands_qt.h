#pragma once
// examrun's windows for the script's display, print and mail commands and for the closing work
// after each statement: the document and exhibit windows, the browser, the splash window, the
// printer, the main window's display settings, answer boxes and embedded page (wb1). Before the
// main window opens, the display settings and the review mode are kept and handed to it when it
// does.
#include <memory>
#include <string>

#include "common/host.h"
#include "common/test_data.h"
#include "common/ui/modal_runner.h"
#include "examrun/question_display.h"
#include "script/window_commands.h"

class QWidget;

namespace quiz::script {
class ScriptEngine;
}

namespace quiz::ui {

class frmBrowser;
class frmMain;
class frmSplash;

class ExamrunCommandWindows : public script::CommandWindows {
 public:
  ExamrunCommandWindows(TestData& data, Prompts& prompts, Platform& platform);
  ~ExamrunCommandWindows() override;

  void setEngine(script::ScriptEngine* engine) { engine_ = engine; }
  void setMainWindow(frmMain* window);
  // How the windows these commands open run (the live runner until set).
  void setRunner(ModalRunner& runner) { runner_ = &runner; }

  // The texts the script reads back: the last document shown, the body of the last browser page.
  const std::string& documentText() const { return documentText_; }
  bool documentShown() const { return documentShown_; }
  const std::string& browserSource() const { return browserSource_; }

  void showDocument(const std::string& text) override;
  bool showPicture(const script::PictureRequest& request) override;
  bool showBrowser(const std::string& page) override;
  void showInlinePage(const std::string& page) override;
  // setformelement(: a field of the open browser window's page.
  void setFormElement(const std::string& name, const std::string& value);
  bool openSplash(const std::string& nativePath) override;
  void closeSplash() override;
  void refresh() override;
  bool printText(const std::string& text) override;
  void showMail(const script::MailRequest& request) override;
  void setReviewMode(const std::string& mode) override;
  QuestionDisplaySettings& displaySettings() override;
  void setQuestionTextColour(Rgb colour) override;
  bool sessionRunning() override;
  script::AnswerBoxState answerBox(int box) override;
  void clickAnswerBox(int box) override;
  bool typedAnswerQuestion() override;
  void setTypedAnswer(const std::string& text) override;

 private:
  QWidget* owner() const;
  // The program's kept splash window, else one kept here.
  frmSplash& splash();

  TestData& data_;
  Prompts& prompts_;
  Platform& platform_;
  ModalRunner* runner_ = &liveRunner();
  script::ScriptEngine* engine_ = nullptr;
  frmMain* window_ = nullptr;
  QuestionDisplaySettings pendingSettings_;
  std::string reviewMode_;
  std::string documentText_, browserSource_;
  bool documentShown_ = false;
  std::unique_ptr<frmSplash> splash_;
  bool splashShown_ = false;
  frmBrowser* browser_ = nullptr;  // the browser window while it is open
};

}  // namespace quiz::ui
