/*
 * Converts the test header and the question record between their fixed-length bytes and their
 * deciphered members. Decoding keeps the bytes in raw, zero-filled to the layout length, and
 * deciphers each field named by the member tables. Encoding starts from raw, so bytes that no
 * member covers are written back as they were. FieldWriter stops encoding at the first member too
 * long for its field. Colours are plain 16-bit numbers, copied as stored, and makeNew gives a new
 * test's defaults.
 */
#include "common/test_records.h"

#include "common/record_file.h"
#include "common/text_cipher.h"

namespace quiz {

namespace {

HeaderColour readColour(std::string_view record, size_t offset) {
  // The three components lie at offset, offset + 2 and offset + 4.
  return {getInt16(record, offset), getInt16(record, offset + 2), getInt16(record, offset + 4)};
}

void writeColour(std::string& record, size_t offset, const HeaderColour& c) {
  setInt16(record, offset, c.red);
  setInt16(record, offset + 2, c.green);
  setInt16(record, offset + 4, c.blue);
}

// Enciphers a member into its field; reports a value too long for the field.
struct FieldWriter {
  std::string& record;
  std::string* error;
  // Once false, later members are skipped, so error names only the first member that did not fit.
  bool ok = true;
  void operator()(const std::string& name, Field f, const std::string& value) {
    if (!ok) return;
    // Three bytes of the width go to the cipher's marker and two check characters; for example, a
    // 10-byte field takes at most 7 plain characters.
    if (value.size() > plainCapacity(f.width)) {
      ok = false;
      if (error)
        *error = name + " is " + std::to_string(value.size()) + " characters long; at most " +
                 std::to_string(plainCapacity(f.width)) + " fit";
      return;
    }
    setField(record, f, cipher::encipher(value));
  }
};

}  // namespace

TestHeader TestHeader::makeNew(const std::string& today) {
  TestHeader h;
  h.appearance.title = "Test";
  h.totalPoints = "100";
  h.passingScore = "75";
  h.rulesMode = "0";
  h.presetRule = "Questions from any category or weight";
  h.questionCount = "0";
  h.timeLimit = "0";
  // These fourteen options start switched on.
  for (std::string* m : {&h.showScoreReport, &h.allowBack, &h.allowMarking, &h.printAllowed, &h.askCount,
                         &h.allowEnd, &h.showScore, &h.showAnswers, &h.bestNPrompt, &h.correctMessage,
                         &h.correctFeedbackOption, &h.incorrectMessage, &h.incorrectFeedbackOption,
                         &h.shuffleQuestions})
    *m = "1";
  h.reserved25 = "0";
  h.correctSound = "0";
  h.incorrectSound = "0";
  h.appearance.background = {150, 150, 150};
  h.appearance.mainBackground = {225, 225, 225};
  h.appearance.questionTextColour = {0, 0, 0};
  h.appearance.titleBarColour = {0, 0, 100};
  h.appearance.titleTextColour = {250, 250, 0};
  h.appearance.tilePicture = "NON";
  h.appearance.logoPicture = "NON";
  h.appearance.logoTop = "5";
  h.appearance.logoLeft = "5";
  h.appearance.questionFont = "Arial";
  h.appearance.questionFontFlag = "0";
  h.createdDate = today;
  h.modifiedDate = today;
  return h;
}

TestHeader decodeHeader(std::string_view record) {
  TestHeader h;
  h.raw = std::string(record);
  // A short record is zero-filled so every field can be read, and a longer one is cut to the
  // layout length.
  h.raw.resize(layout::header::kLength, '\0');
  forEachHeaderText(h, [&](const std::string&, Field f, std::string& member) {
    member = cipher::decipher(getField(h.raw, f));
  });
  forEachHeaderColour(h, [&](const std::string&, size_t offset, HeaderColour& c) { c = readColour(h.raw, offset); });
  return h;
}

QuestionRecord decodeQuestion(std::string_view record) {
  QuestionRecord q;
  q.raw = std::string(record);
  q.raw.resize(layout::question::kLength, '\0');
  forEachQuestionText(q, [&](const std::string&, Field f, std::string& member) {
    member = cipher::decipher(getField(q.raw, f));
  });
  return q;
}

QuestionRecord decodeQuestionMembers(std::string_view record) {
  // A short record takes the copying path so its fields read zero-filled; a full one is read in
  // place without copying its bytes.
  if (record.size() < layout::question::kLength) {
    QuestionRecord q = decodeQuestion(record);  // a short record reads zero-filled
    q.raw.clear();
    return q;
  }
  QuestionRecord q;
  forEachQuestionText(q, [&](const std::string&, Field f, std::string& member) {
    member = cipher::decipher(getField(record, f));
  });
  return q;
}

std::optional<std::string> encodeHeader(const TestHeader& header, std::string* error) {
  // A copy, because the visitors take members by non-const reference.
  TestHeader h = header;
  std::string record = h.raw;
  record.resize(layout::header::kLength, '\0');
  FieldWriter writer{record, error};
  forEachHeaderText(h, [&](const std::string& name, Field f, std::string& member) { writer(name, f, member); });
  // A too-long member returns nullopt before any colour is written.
  if (!writer.ok) return std::nullopt;
  forEachHeaderColour(h, [&](const std::string&, size_t offset, HeaderColour& c) { writeColour(record, offset, c); });
  return record;
}

std::optional<std::string> encodeQuestion(const QuestionRecord& question, std::string* error) {
  QuestionRecord q = question;
  std::string record = q.raw;
  record.resize(layout::question::kLength, '\0');
  FieldWriter writer{record, error};
  forEachQuestionText(q, [&](const std::string& name, Field f, std::string& member) { writer(name, f, member); });
  if (!writer.ok) return std::nullopt;
  return record;
}

}  // namespace quiz
