#pragma once
// The printed reports: the page header, the question block (measured before it is placed, so a
// block that would cross page height - 1600 starts a new page under a repeated header), the score
// sheet, the study aid report, a single question and a plain text document. Everything is put on
// the page with the printer form of the wrapped text block; units are twips.
#include <string>
#include <vector>

#include "common/test_records.h"
#include "results/page_surface.h"
#include "results/print_device.h"
#include "results/sitting.h"
#include "results/summary_report.h"

namespace quiz::results {

struct PrintSettings {
  struct {
    std::string text, font;
    int size = 10;
    bool bold = false, shown = false;
  } header;
  struct {
    std::string font;
    int size = 10;
    bool bold = false, numbered = false;
  } question;
  struct {
    std::string font;
    int size = 10;
    bool boldCorrect = false, indent = false;
  } answers;
  struct {
    std::string font;
    int size = 10;
    bool shown = false;
  } explanation;

  // The study aid report's settings: header = test name, CR LF, "Study Aid Report".
  static PrintSettings studyAid(const std::string& testName);
};

class ReportPrinter {
 public:
  ReportPrinter(PrintDevice& device, PrintSettings settings);

  PageSurface& surface() { return page_; }
  const PrintSettings& settings() const { return settings_; }

  // A text block in the printer form of the wrapped text block.
  void text(const std::string& text, int left, int right, const std::string& font, int size, bool bold, long y = 0);
  void blankLine();
  // A rule at the pen's height from x1 to x2 with this pen width.
  void rule(double x1, double x2, int penWidth);

  void pageHeader();
  // Height of question n's block, laid out on an invisible surface from height 0.
  double measureQuestionBlock(const QuestionRecord& q, int n, const TextResolver& resolve);
  // Question n's block, on a new page under the header when it would pass page height - 1600.
  void questionBlock(const QuestionRecord& q, int n, const TextResolver& resolve);
  // Ends the job.
  bool finish() { return device_.endDocument(); }

  double pageWidth() const { return device_.pageWidth(); }
  double pageHeight() const { return device_.pageHeight(); }

 private:
  void layOutQuestion(textview::DrawingSurface& s, const QuestionRecord& q, int n, const TextResolver& resolve,
                      bool printerForm);

  PrintDevice& device_;
  PrintSettings settings_;
  PageSurface page_;
};

// What the score sheet shows (the score window's figures).
struct ScoreSheet {
  std::string testName, studentName, grade;  // grade as lblGrade shows it
  long long score = 0;                       // rounded down
  std::string passingScore;
  int myBarWidth = 0, passingBarWidth = 0;   // twips of the window's bars (4500 = full)
  std::string date, elapsed;
  std::vector<CategoryTally> categories;     // cmbCategories with their counts
};

bool printScoreSheet(PrintDevice& device, const ScoreSheet& sheet);
// The study aid report: the custom report text when there is one, else every missed question.
bool printStudyAidReport(PrintDevice& device, Sitting& sitting, const std::string& testName,
                         const std::string& customText);
// One question of the session window, under the test title.
bool printSingleQuestion(PrintDevice& device, const QuestionRecord& q, int n, const std::string& testTitle,
                         const TextResolver& resolve);
// A text document of the script's print command: margins 400, the default font at 12 points, from
// height 400.
bool printTextDocument(PrintDevice& device, const std::string& text);

}  // namespace quiz::results
