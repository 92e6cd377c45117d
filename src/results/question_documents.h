#pragma once
// The results documents about questions that scripts pull into texts, files, mails and pages: the
// plain-text question lists, the XML question elements, the two HTML question tables and the
// student's answer to one question. Pure functions of the sitting, except that a typed answer that
// was never written is stored as "[No Answer Given]" where a document says so.
#include <string>

#include "results/sitting.h"

namespace quiz::results {

// $Q.ALL (every question) and $Q.MISSED (missed questions only).
std::string questionListText(Sitting& sitting, bool missedOnly);

// The element of question n ("<question>" ... "</question>", CR LF after each line).
std::string questionElementXml(Sitting& sitting, int n);
// $Q.ALL.XML and $Q.MISSED.XML: the elements one after another, no root element.
std::string questionElementsXml(Sitting& sitting, bool missedOnly);

// $q.completelist.htmltable (every question) and $q.incorrectlist.htmltable (every question not
// fully correct; CR LF in question texts and explanations become "<br>"). Texts are inserted as
// they are: question and option texts may carry HTML.
std::string questionTableHtml(Sitting& sitting, bool incorrectOnly);

// $Q.STUDENTANSWER: the quoted typed answer ("[No Answer Given]" when never written; nothing is
// stored), or "(A) (C) ", or "[None]".
std::string studentAnswer(const QuestionRecord& q, const AnswerRecord& a);

}  // namespace quiz::results
