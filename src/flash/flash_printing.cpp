/*
 * Prints flash's two pages through a ReportPrinter over the given device. printCard puts the
 * heading and the front on the upper half of the page, then the heading again with the correct
 * choices from the middle down. printGrade writes the heading, the student, two score lines with
 * bars and then one row per topic. Both use default print settings and return what the printer's
 * finish call returns. scoreLine draws straight on the printer's surface and moves its current Y
 * past the bar so the next text starts under it.
 */
#include "flash/flash_printing.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "results/report_printer.h"

namespace quiz::flash {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr Rgb kInk = colours::black;

// Sets the surface's font by name and size only; the other FontSpec members keep their defaults.
void font(textview::DrawingSurface& s, const char* name, int size) {
  textview::FontSpec f;
  f.name = name;
  f.size = size;
  s.setFont(f);
}

// A score line under a thin rule, and its bar from the middle of the page: the track's lines every
// 16 twips between 100 and 400 below the rule, and the solid part (one line a twip) as long as
// the screen bar's share of the full bar.
void scoreLine(results::ReportPrinter& r, const std::string& label, int rightMargin, int barWidth) {
  textview::DrawingSurface& s = r.surface();
  r.rule(600, r.pageWidth() - 800, 5);
  // The rule's Y is the reference for the whole line: the label is placed 125 below it and the bar
  // 100 to 400 below it.
  const double y = s.currentY;
  r.text(label, 700, rightMargin, "tahoma", 10, false, static_cast<long>(y + 125));
  const double from = std::floor(r.pageWidth() / 2);
  const double to = r.pageWidth() - 1200;
  // The solid part ends at the bar value's share of kGradeBarFull along the track: with from 5000,
  // to 10000 and barWidth half of kGradeBarFull, it ends at 7500.
  const double solid = from + static_cast<double>(barWidth) / kGradeBarFull * (to - from);
  // One line per twip fills the solid part; a zero bar leaves solid equal to from, and nothing is
  // drawn.
  for (double t = y + 100; t <= y + 400; t += 1)
    if (solid > from) s.drawLine(from, t, solid, t, kInk, 1);
  for (double t = y + 100; t <= y + 400; t += 16) s.drawLine(from, t, to, t, kInk, 1);
  // Taking the larger value keeps a label that ran lower than the bar from being written over.
  s.currentY = std::max(s.currentY, y + 400);
}

}  // namespace

bool printCard(results::PrintDevice& device, const CardPrint& card) {
  results::ReportPrinter r(device, results::PrintSettings{});
  r.text(card.heading, 600, 600, "verdana", 20, false, 600);
  r.text(card.front, 600, 600, "verdana", 14, false);
  // The second heading starts 600 below the middle of the page, so the choices land on the lower
  // half.
  r.text(card.heading, 600, 600, "verdana", 20, false, static_cast<long>(r.pageHeight() / 2 + 600));
  r.text(card.choices, 600, 600, "verdana", 14, false);
  return r.finish();
}

bool printGrade(results::PrintDevice& device, const GradeSummary& grade, const std::string& testTitle,
                const std::string& studentName, const std::string& requiredScore) {
  results::ReportPrinter r(device, results::PrintSettings{});
  textview::DrawingSurface& s = r.surface();
  r.text("F L A S H C A R D S   -   " + testTitle + kCrLf, 600, 600, "verdana", 16, false, 400);
  r.rule(600, r.pageWidth() - 800, 15);
  font(s, "times new roman", 8);
  r.blankLine();
  r.text(std::string(kCrLf) + "Score Details :  " + studentName + kCrLf + kCrLf, 600, 600, "Tahoma", 10, false);

  // The cumulative score is floored before printing, so 72.9 prints as 72.
  scoreLine(r, "\tYour Score :  " + std::to_string(static_cast<long long>(std::floor(grade.cumulative))), 700,
            grade.cumulativeBar);
  r.blankLine();
  scoreLine(r, "\tPassing Score :  " + vb::trim(requiredScore), 500, grade.requiredBar);

  font(s, "tahoma", 10);
  r.blankLine();
  r.blankLine();
  for (const GradeRow& row : grade.rows) {
    // Each row starts no higher than 500, and the topic and its text share that top: the topic at
    // 700 from the left, the text from 5000.
    const double y = std::max(s.currentY, 500.0);
    r.text(row.topic, 700, 700, "tahoma", 10, false, static_cast<long>(y));
    const double afterTopic = s.currentY;
    r.text(row.text, 5000, 400, "tahoma", 10, false, static_cast<long>(y));
    // Whichever column ran longer sets where the next row starts.
    s.currentY = std::max(s.currentY, afterTopic);
  }
  return r.finish();
}

}  // namespace quiz::flash
