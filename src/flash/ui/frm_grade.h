#pragma once
// frmGrade: "Score Details": the required and the cumulative score, each with its bar (the bars
// are 6040 twips at the full total), and one row per topic ("2 of 3 correct. (333 points)").
#include <QLabel>

#include "common/host.h"
#include "common/ui/dialog_frame.h"
#include "flash/card_set.h"

class QPushButton;
class QTreeWidget;

namespace quiz::ui {

class frmGrade : public DialogFrame {
  Q_OBJECT
 public:
  // studentName: the name on the printed page; printAllowed shows "Print".
  frmGrade(const flash::GradeSummary& grade, std::string testTitle, std::string studentName,
           std::string requiredScore, bool printAllowed, Prompts& prompts, QWidget* parent = nullptr);

  QTreeWidget* topics() const { return ListView1_; }
  QPushButton* printButton() const { return Command2_; }
  QPushButton* closeButton() const { return Command1_; }
  QLabel* requiredBar() const { return requiredBar_; }
  QLabel* cumulativeBar() const { return cumulativeBar_; }
  void print();

 protected:
  void layoutFields() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  flash::GradeSummary grade_;
  std::string testTitle_, studentName_, requiredScore_;
  Prompts& prompts_;
  QLabel* Label1_1_ = nullptr;
  QLabel* Label1_2_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* requiredBar_ = nullptr;
  QLabel* cumulativeBar_ = nullptr;
  QTreeWidget* ListView1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command1_ = nullptr;
};

}  // namespace quiz::ui
