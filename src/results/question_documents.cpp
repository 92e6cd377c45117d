/*
 * These functions build the question documents by walking questions 1 to sitting.count() and
 * reading each question and answer record. Question texts and explanations go through
 * sitting.resolved; option texts are used as stored. Each function treats typed-answer questions,
 * which show options[0] as the correct text, apart from option questions, which list the non-empty
 * options by letter with the chosen and correct ones marked. typedAnswerStoringDefault is called
 * wherever a document needs the typed answer, so building a document can store the default answer.
 */
#include "results/question_documents.h"

#include "common/vbtext.h"
#include "session/grading.h"
#include "results/xml_escape.h"

namespace quiz::results {

namespace {

constexpr const char* kCrLf = "\r\n";

// Every document line ends with CR LF.
std::string line(const std::string& text) { return text + kCrLf; }

std::string element(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// The lines "<name>", "<name_letter>", "<name_text>", "<qnumber>", "</name>" of one option.
std::string optionElement(const std::string& name, size_t i, const std::string& text, const std::string& number) {
  // The option's value is XML-escaped; the letter and question number are written as given.
  return line("<" + name + ">") + line(element(name + "_letter", letter(i))) +
         line(element(name + "_text", xmlEscape(text))) + line(element("qnumber", number)) + line("</" + name + ">");
}

// This left-pads with zeros and keeps the last six characters: "42" gives "000042", and "1234567"
// gives "234567".
std::string identifierOf(const QuestionRecord& q) { return vb::right("000000" + q.id, 6); }

bool hasExhibit(const QuestionRecord& q) {
  // An empty reference is read as no exhibit too, so no picture without a source is written.
  const std::string ref = vb::trim(q.exhibit);
  // Any reference whose last four characters are exactly "NONE" counts as no exhibit; the
  // comparison is case-sensitive.
  return !ref.empty() && vb::right(ref, 4) != "NONE";
}

std::string paragraph(const std::string& text) { return "<tr><td width='100%'>" + text + "</td></tr>"; }

}  // namespace

std::string questionListText(Sitting& sitting, bool missedOnly) {
  std::string out;
  for (int n = 1; n <= sitting.count(); ++n) {
    const QuestionRecord& q = sitting.question(n);
    const AnswerRecord& a = sitting.answer(n);
    // The missed filter uses isMissed, whereas the HTML table filters with isCorrect.
    if (missedOnly && !isMissed(q, a)) continue;
    const bool typed = isTypedKind(q);
    out += std::to_string(n) + ") " + sitting.resolved(q.text) + kCrLf + kCrLf;
    if (!typed)
      for (size_t i = 0; i < q.options.size(); ++i)
        if (!q.options[i].empty()) out += "(" + letter(i) + ") " + q.options[i] + kCrLf;
    out += std::string(kCrLf) + "You chose : ";
    if (typed)
      out += "\"" + typedAnswerStoringDefault(sitting, n) + "\"" + kCrLf + "Correct Choice : \"" + q.options[0] + "\"";
    else
      out += chosenLetters(a) + "\tCorrect Choices : " + correctLetters(q);
    out += std::string(kCrLf) + kCrLf;
    const std::string explanation = sitting.resolved(q.explanation);
    // In the missed list each question ends with one more blank line, even without an explanation;
    // in the full list an empty explanation adds nothing.
    if (missedOnly) {
      if (!explanation.empty()) out += kCrLf + explanation + kCrLf;
      out += kCrLf;
    } else if (!explanation.empty()) {
      out += kCrLf + explanation + kCrLf + kCrLf;
    }
  }
  return out;
}

std::string questionElementXml(Sitting& sitting, int n) {
  const QuestionRecord& q = sitting.question(n);
  const AnswerRecord& a = sitting.answer(n);
  const bool typed = isTypedKind(q);
  const bool unscored = isUnscored(q);
  const std::string number = std::to_string(n);
  std::string out = line("<question>");
  out += line(element("qnumber", number));
  // Unlike identifierOf, qid keeps the rightmost six characters without zero padding.
  out += line(element("qid", vb::right(q.id, 6)));
  out += line(element("qcategory", xmlEscape(q.category)));
  out += line(element("qweight", q.weight));
  out += line(element("qpointvalue", vb::trim(grading::singleText(a.points))));
  // An unscored question reports "na" whatever was answered.
  out += line(element("studentresponse", unscored ? "na" : isCorrect(a) ? "Correct" : "Incorrect"));
  out += line(element("qtext", xmlEscape(sitting.resolved(q.text))));
  if (typed) {
    out += line("<choice>") + line("<choice_letter>na</choice_letter><choice_text>na</choice_text>") +
           line(element("qnumber", number)) + line("</choice>");
    // The result is discarded; the call is made for the default answer it stores.
    typedAnswerStoringDefault(sitting, n);  // the typed answer itself is not carried
    out += line("<selected>") + line("<selected_letter>na</selected_letter>") +
           line("<selected_text>na</selected_text>" + element("qnumber", number)) + line("") + line("</selected>");
    out += line("<correctanswer>") + line("<correctanswer_letter>na</correctanswer_letter>") +
           line(element("correctanswer_text", unscored ? std::string("na") : xmlEscape(q.options[0]))) +
           line(element("qnumber", number)) + line("</correctanswer>");
  } else {
    for (size_t i = 0; i < q.options.size(); ++i)
      if (!q.options[i].empty()) out += optionElement("choice", i, q.options[i], number);
    for (size_t i = 0; i < a.choices.size(); ++i)
      if (a.choices[i]) out += optionElement("selected", i, q.options[i], number);
    for (size_t i = 0; i < q.correct.size(); ++i)
      if (q.correct[i] == "1") out += optionElement("correctanswer", i, q.options[i], number);
  }
  const std::string explanation = sitting.resolved(q.explanation);
  // The closing tag shares the explanation's last line.
  if (!explanation.empty()) out += line("<qexplanation>") + line(xmlEscape(explanation) + "</qexplanation>");
  out += line("</question>");
  return out;
}

std::string questionElementsXml(Sitting& sitting, bool missedOnly) {
  std::string out;
  for (int n = 1; n <= sitting.count(); ++n)
    if (!missedOnly || isMissed(sitting.question(n), sitting.answer(n))) out += questionElementXml(sitting, n);
  return out;
}

std::string questionTableHtml(Sitting& sitting, bool incorrectOnly) {
  std::string out = "<table border=0 cellpadding=5 cellspacing=0 width=100%>";
  for (int n = 1; n <= sitting.count(); ++n) {
    const QuestionRecord& q = sitting.question(n);
    const AnswerRecord& a = sitting.answer(n);
    // The incorrect list skips only fully correct answers, so partial answers stay in.
    if (incorrectOnly && isCorrect(a)) continue;
    const bool typed = isTypedKind(q);
    const char* verdict = isCorrect(a) ? "Correctly" : a.status == AnswerStatus::Partial ? "Partially Correctly" : "Incorrectly";
    std::string text = sitting.resolved(q.text);
    std::string explanation = sitting.resolved(q.explanation);
    if (incorrectOnly) {
      // Only the incorrect list turns CR LF into "<br>"; the complete list inserts texts
      // unchanged.
      text = vb::replaceAll(text, kCrLf, "<br>");
      explanation = vb::replaceAll(explanation, kCrLf, "<br>");
    }
    out += paragraph(std::string("<p class='qHeaderStyle1'>You answered the following question ") + verdict + "</p>");
    out += paragraph("<p class=qHeaderStyle2>Question " + std::to_string(n) + ": &nbsp; ID# " + identifierOf(q) +
                     " &nbsp; Category: " + q.category + "</p>");
    out += paragraph("<p class=qTextStyle>" + text + "</p>");
    // The exhibit reference goes into src as stored, untrimmed and unquoted.
    if (hasExhibit(q)) out += paragraph("<img class=qExhibitStyle src=" + q.exhibit + ">");
    if (!typed) {
      std::string options;
      for (size_t i = 0; i < q.options.size(); ++i)
        if (!q.options[i].empty()) options += letter(i) + ". " + q.options[i] + "<br>";
      out += paragraph("<p class=qAnswerStyle>" + options + "</p>");
    }
    std::string chose;
    std::string right;
    if (typed) {
      chose = typedAnswerStoringDefault(sitting, n);
      right = "\"" + q.options[0] + "\"";
    } else {
      for (size_t i = 0; i < a.choices.size(); ++i)
        if (a.choices[i]) chose += "&nbsp; [" + letter(i) + "] ";
      for (size_t i = 0; i < q.correct.size(); ++i)
        if (q.correct[i] == "1") right += "&nbsp; [" + letter(i) + "] ";
    }
    out += paragraph("<p class=qResultStyle>You Chose: " + chose + "</p>");
    out += paragraph("<p class=qCorrectStyle>Correct Answer(s): " + right + "</p>");
    if (!explanation.empty()) out += paragraph("<p class=qExplanationStyle>" + explanation + "</p>");
  }
  return out + "</table>";
}

std::string studentAnswer(const QuestionRecord& q, const AnswerRecord& a) {
  // A missing typed answer shows kNoAnswerGiven here without storing it; a given answer is trimmed
  // and quoted.
  if (isTypedKind(q)) return "\"" + (a.answerText ? vb::trim(*a.answerText) : std::string(kNoAnswerGiven)) + "\"";
  const std::string letters = chosenLetters(a);
  // An option question with nothing chosen reads "[None]".
  return letters.empty() ? "[None]" : letters;
}

}  // namespace quiz::results
