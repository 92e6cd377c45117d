#pragma once
// The preparation window: the full-screen backdrop of a sitting (colour, tiled picture, logo) with
// the splash panel whose message box shows the progress of the preparation. It also holds the
// hidden facilities the test's script uses (pause timer, spare labels, page browser).
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "delivery/preparation.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quiz::ui {

class frmBackground : public QWidget, public PreparationView {
  Q_OBJECT
 public:
  explicit frmBackground(QWidget* parent = nullptr);
  ~frmBackground() override;

  // What the window asks of others: the count window, the login (false when cancelled).
  void setQuestionCountWindow(std::function<std::string(int available)> ask) { askCount_ = std::move(ask); }
  void setLoginWindow(std::function<bool()> login) { login_ = std::move(login); }

  // PreparationView
  void setAppTitle(const std::string& text) override;
  void useSmallWindow() override;
  void showWindow() override;
  TwipSize windowSize() override;
  TwipSize messageBoxSize() override;
  void paintBackdrop(const Backdrop& backdrop) override;
  void setPanelVisible(bool visible) override;
  std::optional<TwipSize> loadSplash(const std::string& path) override;
  void applyFrame(const PreparationState& state) override;
  void layoutPanel(const PanelLayout& layout) override;
  void beginAssembly() override;
  std::string askQuestionCount(int available) override;
  bool login() override;
  void endPreparation() override;
  void message(const std::string& text) override;
  void bar(int value, int maximum) override;


 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The progress reaches the message line and the bar when the last paint is a frame period old;
  // sooner, it waits for the next report or (at most a period) for the event loop, so the work
  // never waits for painting and the last value is always shown.
  void progressChanged();
  void showProgress();

  bool small_ = false;
  struct Progress {
    std::string message;
    int value = 1, maximum = 1;
  } progress_;
  bool progressPending_ = false;
  QElapsedTimer progressPainted_;
  QTimer* progressTimer_;
  bool busy_ = false;
  QColor backColour_ = Qt::white;
  QPixmap tile_;
  QFrame* picMsgBox_;
  QLabel* Image1_;
  QFrame* Picture1_;
  QLabel* lblAppTitle_;
  QLabel* lblMessage_;
  QProgressBar* ProgressBar1_;
  QLabel* Label1_;
  std::array<QLabel*, 2> Label2_{};
  QLabel* picTileImage_;
  QLabel* imgLogo_;
  QLabel* lblFMBack_;
  QLabel* lbl3D0_;
  std::array<QLabel*, 24> userLabel_{};
  QPushButton* xpcmdbutton1_;
  QTimer* EventTimer_;
  QTimer* PauseTimer_;
  QWidget* WebBrowser1_;
  std::function<std::string(int)> askCount_;
  std::function<bool()> login_;
};

}  // namespace quiz::ui
