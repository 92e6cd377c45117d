#pragma once
// The score window's summary report: score lines, the result of every category (in order of first
// appearance) and every missed question with its options, the student's choice, the correct
// choice and the explanation. Built in one pass over the sitting's questions.
#include <functional>
#include <string>
#include <vector>

#include "results/score_figures.h"
#include "results/sitting.h"

namespace quiz::results {

struct CategoryTally {
  std::string name;  // trimmed category
  int correct = 0;
  int total = 0;
  double points = 0;
};

// The categories of the sitting, trimmed, in order of first appearance (an empty category is one
// too), with their counts and points.
std::vector<CategoryTally> tallyCategories(const Sitting& sitting);

struct SummaryReport {
  std::string text;
  // The distinct categories (cmbCategories); empty when a custom report text replaced the report.
  std::vector<CategoryTally> categories;
};

// Progress texts for the window while the report is built ("Gathering Report Data ...",
// "Calculating Category Statistics", "Generating Report: n of N").
using ReportProgress = std::function<void(const std::string&)>;

// A non-empty custom text is the report as it stands. Typed answers that were never written are
// stored as "[No Answer Given]" in the sitting's answer records.
SummaryReport buildSummaryReport(Sitting& sitting, const std::string& testName, const ScoreFigures& figures,
                                 const std::string& customText, const ReportProgress& progress = {});

}  // namespace quiz::results
