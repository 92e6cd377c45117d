#pragma once
// The results documents about categories: the category scores in column, flat and XML form, the
// standard category list and its HTML table, and the points of one category.
#include <string>

#include "results/sitting.h"

namespace quiz::results {

enum class CategoryScoreForm { Column, Flat, Xml };

// $Q.CATSCORE.COLUMN / .FLAT / .XML; "N/A" when the sitting has no question. The categories are
// listed by the list-text rule: a category is taken unless the list text already holds a blank,
// the category and a comma (so "Net" after "Sub Net" is not listed), and a category holding a
// comma is cut into pieces there.
std::string categoryScores(const Sitting& sitting, CategoryScoreForm form);

// $score.category.standard.text and $score.category.standard.htmltable: the distinct non-empty
// categories in order of first appearance with their share of correct answers.
std::string standardCategoryText(const Sitting& sitting);
std::string standardCategoryHtml(const Sitting& sitting);

// $SCORE.GETBYCATEGORY( / SESSION.SCOREBYCATEGORY(: the points of the questions whose category is
// exactly the name (untrimmed, letter case counts), rounded down, as text.
std::string categoryPoints(const Sitting& sitting, const std::string& name);

}  // namespace quiz::results
