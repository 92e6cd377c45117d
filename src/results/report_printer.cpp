/*
 * ReportPrinter prints the reports on a PrintDevice through a drawing PageSurface, so tabs advance
 * to fixed stops. text, rule and blankLine work at the pen's position. questionBlock first lays a
 * question out on a non-drawing PageSurface over the same device surface to learn its height,
 * starts a new page with the header when the block would pass the bottom reserve, then lays it out
 * for real. The print functions each build their own ReportPrinter and return r.finish(). Surface
 * calls go through attempt, so a failing drawing step is skipped instead of ending the report.
 */
#include "results/report_printer.h"

#include <cmath>

#include "common/vbtext.h"
#include "session/grading.h"
#include "textview/equation.h"
#include "textview/wrapped_text.h"

namespace quiz::results {

namespace {

constexpr const char* kCrLf = "\r\n";
// A question or option containing this marker is drawn as an equation instead of wrapped text.
constexpr const char* kEquationMarker = "\\\\equation:";
constexpr Rgb kInk = colours::black;

// Surface failures skip the one operation (as the wrapped text block does).
template <typename F>
void attempt(F&& f) {
  // Any exception is swallowed; only the one operation is lost.
  try {
    f();
  } catch (...) {
  }
}

void setFont(textview::DrawingSurface& s, const std::string& name, int size, bool bold) {
  attempt([&] {
    // This starts from the current font so other attributes carry over; italic and underline are
    // always cleared.
    textview::FontSpec f = s.font();
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.italic = false;
    f.underline = false;
    s.setFont(f);
  });
}

void lineBreak(textview::DrawingSurface& s) {
  attempt([&] { s.print("", true); });
}

// An author's text block of a question. A text with line breaks that fits the line leaves its
// last line open; the block ends that line, so the next block does not print over it.
void block(textview::DrawingSurface& s, bool printerForm, const std::string& text, int left, int right,
           const std::string& font, int size, bool bold) {
  const textview::WrappedTextStyle style{left, right, font, size, bold};
  // Laying out for print goes through printWrappedText with y 0; measuring uses putWrappedText.
  if (printerForm)
    textview::printWrappedText(s, text, style, 0);
  else
    textview::putWrappedText(s, text, style);
  // For example, "a\r\nb" is open, while "a\r\nb\r\n" and "ab" are not; the line is ended only if
  // the pen is not already at the margin.
  const bool open = text.find('\r') != std::string::npos && !(text.size() >= 2 && text.ends_with("\r\n"));
  if (open && s.currentX != 0) lineBreak(s);
}

// An equation from the pen's height at x, ended like a text block with a line break.
void equation(textview::DrawingSurface& s, std::string_view text, double x) {
  // The equation starts at the pen's height; the line break follows even when drawing failed.
  attempt([&] { textview::drawEquation(s, text, x, s.currentY); });
  lineBreak(s);
}

}  // namespace

PrintSettings PrintSettings::studyAid(const std::string& testName) {
  PrintSettings p;
  // The header is two lines: the test name, then "Study Aid Report".
  p.header.text = testName + kCrLf + "Study Aid Report";
  p.header.font = "Tahoma";
  p.header.size = 13;
  p.header.bold = true;
  p.header.shown = true;
  p.question.font = "tahoma";
  p.question.size = 10;
  p.question.numbered = true;
  p.answers.font = "tahoma";
  p.answers.size = 10;
  p.answers.boldCorrect = true;
  p.answers.indent = true;
  p.explanation.font = "tahoma";
  p.explanation.size = 9;
  p.explanation.shown = true;
  return p;
}

ReportPrinter::ReportPrinter(PrintDevice& device, PrintSettings settings)
    : device_(device), settings_(std::move(settings)), page_(device.surface(), true) {}

void ReportPrinter::text(const std::string& text, int left, int right, const std::string& font, int size, bool bold,
                         long y) {
  textview::printWrappedText(page_, text, {left, right, font, size, bold}, y);
}

void ReportPrinter::blankLine() { lineBreak(page_); }

void ReportPrinter::rule(double x1, double x2, int penWidth) {
  // The rule is drawn at the pen's current height and does not move the pen.
  attempt([&] { page_.drawLine(x1, page_.currentY, x2, page_.currentY, kInk, penWidth); });
}

void ReportPrinter::pageHeader() {
  const auto& h = settings_.header;
  // A hidden or empty header skips only the text; the blank line and the rule from 400 to page
  // width minus 800 are always drawn.
  if (h.shown && !h.text.empty()) text(h.text, 400, 800, h.font, h.size, h.bold);
  blankLine();
  rule(400, pageWidth() - 800, 15);
}

void ReportPrinter::layOutQuestion(textview::DrawingSurface& s, const QuestionRecord& q, int n,
                                   const TextResolver& resolve, bool printerForm) {
  const PrintSettings& p = settings_;
  const auto resolved = [&](const std::string& t) { return resolve ? resolve(t) : t; };

  lineBreak(s);
  std::string questionText = resolved(q.text);
  if (p.question.numbered) questionText = std::to_string(n) + ") " + questionText;
  // With the marker anywhere in the text, every marker is removed and the whole text becomes one
  // equation; the font is set first, so the equation uses the question font.
  if (questionText.find(kEquationMarker) != std::string::npos) {
    setFont(s, p.question.font, p.question.size, p.question.bold);
    equation(s, vb::replaceAll(questionText, kEquationMarker, ""), 400);
  } else {
    block(s, printerForm, questionText, 400, 400, p.question.font, p.question.size, p.question.bold);
  }

  lineBreak(s);
  if (!isTypedKind(q)) {
    // Options start at 1000 twips when indented, otherwise at 400 like the question.
    const int left = p.answers.indent ? 1000 : 400;
    for (size_t i = 0; i < q.options.size(); ++i) {
      const std::string& option = q.options[i];
      if (option.empty()) continue;
      const bool bold = p.answers.boldCorrect && q.correct[i] == "1";
      const std::string label = "(" + letter(i) + ") ";
      // Here the marker must open the option, ignoring case; the label is printed first and the
      // equation starts where the label left the pen.
      if (vb::startsWithIgnoreCase(option, kEquationMarker)) {
        setFont(s, p.answers.font, p.answers.size, bold);
        s.currentX = left;
        attempt([&] { s.print(label, false); });
        equation(s, std::string_view(option).substr(std::string_view(kEquationMarker).size()), s.currentX);
      } else {
        block(s, printerForm, label + option, left, 400, p.answers.font, p.answers.size, bold);
      }
    }
  }

  lineBreak(s);
  const std::string explanation = resolved(q.explanation);
  if (p.explanation.shown && !explanation.empty()) {
    block(s, printerForm, "Explanation :", 400, 400, "tahoma", 10, true);
    block(s, printerForm, explanation, 400, 400, p.explanation.font, p.explanation.size, false);
  }
  // The category heading and value are printed even when the category is empty.
  block(s, printerForm, "Category :", 400, 400, "tahoma", 10, true);
  block(s, printerForm, q.category, 400, 400, "tahoma", 10, false);
}

double ReportPrinter::measureQuestionBlock(const QuestionRecord& q, int n, const TextResolver& resolve) {
  // The measuring surface shares the page's font; the page keeps the font it had.
  const textview::FontSpec before = page_.font();
  PageSurface invisible(device_.surface(), false);
  // Starting at 0 makes the final currentY the block's height.
  invisible.currentX = 0;
  invisible.currentY = 0;
  layOutQuestion(invisible, q, n, resolve, false);
  attempt([&] { page_.setFont(before); });
  return invisible.currentY;
}

void ReportPrinter::questionBlock(const QuestionRecord& q, int n, const TextResolver& resolve) {
  const double height = measureQuestionBlock(q, n, resolve);
  // With 1600 twips reserved, a pen at 12000 and a 2500-twip block on a 15840-twip page gives
  // 14500 > 14240, so a new page starts; a block taller than the page is still printed after one
  // new page.
  if (page_.currentY + height > pageHeight() - 1600) {
    device_.newPage();
    page_.currentX = 0;
    page_.currentY = 0;
    pageHeader();
  }
  layOutQuestion(page_, q, n, resolve, true);
}

// ---- the reports ------------------------------------------------------------------------------

namespace {

// A box with the score text and a bar: solid up to the bar's share of the scale, and the scale's
// lines every 16 twips across the right half of the page.
void scoreBox(ReportPrinter& r, const std::string& label, int barWidth) {
  textview::DrawingSurface& s = r.surface();
  const double y = s.currentY;
  // The box runs from x 400 to page width minus 800 and is 500 twips tall.
  const double right = r.pageWidth() - 800;
  attempt([&] {
    s.drawLine(400, y, right, y, kInk, 5);
    s.drawLine(right, y, right, y + 500, kInk, 5);
    s.drawLine(right, y + 500, 400, y + 500, kInk, 5);
    s.drawLine(400, y + 500, 400, y, kInk, 5);
  });
  r.text(label, 500, 500, "tahoma", 10, false, static_cast<long>(y + 125));
  const double h = std::floor(r.pageWidth() / 2);
  const double e = r.pageWidth() - 1200;
  // The bar's full length is 4500 units from half the page width to page width minus 1200; with a
  // width of 12240, h is 6120, e is 11040, and a barWidth of 2250 ends at 6120 + 2460 = 8580.
  const double barEnd = h + vb::roundHalfEven(static_cast<double>(barWidth) / 4500.0 * (e - h));
  attempt([&] {
    // The first loop fills the bar with one line per twip; the second draws scale lines every 16
    // twips across the whole bar area.
    for (double t = y + 100; t <= y + 400; t += 1) s.drawLine(h, t, barEnd, t, kInk, 1);
    for (double t = y + 100; t <= y + 400; t += 16) s.drawLine(h, t, e, t, kInk, 1);
  });
}

}  // namespace

bool printScoreSheet(PrintDevice& device, const ScoreSheet& sheet) {
  ReportPrinter r(device, PrintSettings{});
  textview::DrawingSurface& s = r.surface();
  r.text(sheet.testName + kCrLf, 400, 400, "tahoma", 16, true, 400);
  r.rule(400, r.pageWidth() - 800, 15);
  setFont(s, "times new roman", 8, false);
  r.blankLine();

  // An empty student name prints as "Student".
  const std::string student = sheet.studentName.empty() ? std::string("Student") : sheet.studentName;
  // Ten tabs push the grade to the right through PageSurface's 720-twip tab stops.
  r.text(kCrLf + ("Test Results :  " + student) + std::string(10, '\t') + sheet.grade + kCrLf + kCrLf, 400, 400,
         "Tahoma", 10, false);

  scoreBox(r, "Your Score :  \t" + std::to_string(sheet.score), sheet.myBarWidth);
  r.blankLine();
  scoreBox(r, "Passing Score :  \t" + sheet.passingScore, sheet.passingBarWidth);
  r.blankLine();
  r.text("Date :  " + sheet.date + "          Elapsed Time :  " + sheet.elapsed + kCrLf + kCrLf + kCrLf, 400, 400,
         "tahoma", 10, false);

  r.text("Scoring by Objective / Question Category:", 400, 400, "tahoma", 10, true);
  r.rule(400, std::floor(r.pageWidth() / 2), 1);
  for (const CategoryTally& c : sheet.categories)
    r.text(c.name + " :  " + std::to_string(c.correct) + " of " + std::to_string(c.total) + " correct (" +
               wholePoints(c.points) + " points)",
           400, 400, "tahoma", 10, false);
  return r.finish();
}

bool printStudyAidReport(PrintDevice& device, Sitting& sitting, const std::string& testName,
                         const std::string& customText) {
  ReportPrinter r(device, PrintSettings::studyAid(testName));
  r.pageHeader();
  // A custom text from the script replaces the whole question list; only the header precedes it.
  if (!customText.empty()) {
    r.text(kCrLf + customText, 400, 400, "tahoma", 10, false);
    return r.finish();
  }
  r.text(std::string(kCrLf) +
             "The following questions were answered incorrectly. The correct choices for each question are in bold." +
             kCrLf + kCrLf,
         400, 2000, "tahoma", 10, true);
  const TextResolver resolve = [&sitting](const std::string& t) { return sitting.resolved(t); };
  for (int n = 1; n <= sitting.count(); ++n) {
    const QuestionRecord& q = sitting.question(n);
    const AnswerRecord& a = sitting.answer(n);
    if (!isMissed(q, a)) continue;
    r.questionBlock(q, n, resolve);
    std::string answer = std::string(kCrLf) + "You chose : ";
    if (isTypedKind(q))
      answer += "\"" + typedAnswerStoringDefault(sitting, n) + "\"" + kCrLf + "Correct Choice : \"" + grading::readableKey(q.options[0]) + "\"";
    else
      answer += chosenLetters(a) + "\tCorrect Choices : " + correctLetters(q);
    r.text(answer + kCrLf, 400, 400, "tahoma", 10, false);
    r.rule(400, r.pageWidth() - 800, 2);
    // The blank line between questions is taken in 8-point text.
    setFont(r.surface(), "tahoma", 8, false);
    r.blankLine();
  }
  return r.finish();
}

bool printSingleQuestion(PrintDevice& device, const QuestionRecord& q, int n, const std::string& testTitle,
                         const TextResolver& resolve) {
  PrintSettings settings = PrintSettings::studyAid(testTitle);
  // A single-question print shows only the title in its header.
  settings.header.text = testTitle;
  ReportPrinter r(device, settings);
  const auto& h = r.settings().header;
  // Unlike pageHeader, the blank line and rule are drawn here only when the header text is shown.
  if (h.shown && !h.text.empty()) {
    r.text(h.text, 400, 800, h.font, h.size, h.bold);
    r.blankLine();
    r.rule(400, r.pageWidth() - 800, 15);
  }
  r.questionBlock(q, n, resolve);
  return r.finish();
}

bool printTextDocument(PrintDevice& device, const std::string& text) {
  ReportPrinter r(device, PrintSettings{});
  setFont(r.surface(), "", 12, false);
  r.text(text, 400, 400, "", 12, false, 400);
  return r.finish();
}

}  // namespace quiz::results
