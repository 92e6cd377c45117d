/*
 * Checks helpers that treat a string as a flat run of <tag>value</tag> elements. They count the
 * elements of a tag, read or overwrite the k-th value counting from 1, find the position of a
 * value, and hand each closing tag's element to a callback. The tests also write and read such
 * documents as files. Reads that fail give an empty string or 0, and writes that fail return false
 * and leave the text unchanged.
 */
#include "results/flat_tag_document.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/fakes.h"

namespace quiz::results {
namespace {

// Three names and two ages, with the last name having no age, and CRLF between the records.
const std::string kDoc = "<name>Ann</name><age>30</age>\r\n<name>Bob</name><age>41</age>\r\n<name>Cy</name>";

TEST(FlatTagDocument, CountsAndReadsElements) {
  EXPECT_EQ(countElements(kDoc, "name"), 3);
  EXPECT_EQ(countElements(kDoc, "age"), 2);
  EXPECT_EQ(countElements(kDoc, "none"), 0);
  EXPECT_EQ(elementValue(kDoc, "name", 1), "Ann");
  EXPECT_EQ(elementValue(kDoc, "name", 3), "Cy");
  // Indexes count from 1, so both 0 and a number past the last element give "".
  EXPECT_EQ(elementValue(kDoc, "name", 4), "");
  EXPECT_EQ(elementValue(kDoc, "name", 0), "");
  EXPECT_EQ(elementValue(kDoc, "age", 2), "41");
  EXPECT_EQ(elementValue("<a>unclosed", "a", 1), "");
}

TEST(FlatTagDocument, CountSearchRestartsTwoCharactersOn) {
  // "<aa>" found at 0; the next search starts at 2 and finds the second one.
  EXPECT_EQ(countElements("<aa><aa>", "aa"), 2);
  EXPECT_EQ(countElements("", "aa"), 0);
}

TEST(FlatTagDocument, IndexOfAValue) {
  EXPECT_EQ(elementIndex(kDoc, "name", "Bob"), 2);
  // Values must match whole: "Bo" does not find "Bob". A missing value gives 0.
  EXPECT_EQ(elementIndex(kDoc, "name", "Bo"), 0);
  EXPECT_EQ(elementIndex(kDoc, "age", "30"), 1);
  EXPECT_EQ(elementIndex(kDoc, "name", "Dan"), 0);
}

TEST(FlatTagDocument, SetsTheKthElement) {
  std::string doc = kDoc;
  EXPECT_TRUE(setElementValue(doc, "name", 2, "Bea"));
  EXPECT_EQ(elementValue(doc, "name", 2), "Bea");
  EXPECT_EQ(elementValue(doc, "name", 1), "Ann");
  // An index past the end, an absent tag or an unclosed element all make the set fail and leave
  // the document as it was.
  EXPECT_FALSE(setElementValue(doc, "name", 9, "x"));
  EXPECT_FALSE(setElementValue(doc, "zip", 1, "x"));
  std::string unclosed = "<a>1";
  EXPECT_FALSE(setElementValue(unclosed, "a", 1, "2"));
  EXPECT_EQ(unclosed, "<a>1");
}

// The element to change is chosen by its position, so equal values earlier in the document stay as
// they are.
TEST(FlatTagDocument, SetKeepsEarlierEqualElements) {
  std::string doc = "<v>x</v><v>x</v>";
  EXPECT_TRUE(setElementValue(doc, "v", 2, "y"));
  EXPECT_EQ(doc, "<v>x</v><v>y</v>");
}

TEST(FlatTagDocument, PopulateHandsOverEveryClosingTag) {
  std::vector<std::pair<std::string, std::string>> got;
  populateFromDocument("<a>1</a>\r\n<b>2</b><a>3</a>", [&](const std::string& n, const std::string& v) {
    got.emplace_back(n, v);
  });
  // The third pair is ("a", "1"), not ("a", "3"): for each closing tag, the callback gets the
  // first value of that name in the document.
  const std::vector<std::pair<std::string, std::string>> want{{"a", "1"}, {"b", "2"}, {"a", "1"}};
  EXPECT_EQ(got, want);
  got.clear();
  populateFromDocument("no closing tags <a>1", [&](const std::string& n, const std::string& v) {
    got.emplace_back(n, v);
  });
  EXPECT_TRUE(got.empty());
}

TEST(FlatTagDocument, FilesRoundTrip) {
  testing::TempFolder folder;
  const std::string path = folder.file("data.xml");
  // A file that does not exist reads as "". makeElement ends its element with CRLF, and writing
  // into a folder that does not exist fails instead of creating it.
  EXPECT_EQ(readTagDocument(path), "");
  ASSERT_TRUE(writeTagDocument(path, makeElement("k", "v")));
  EXPECT_EQ(readTagDocument(path), "<k>v</k>\r\n");
  EXPECT_FALSE(writeTagDocument(folder.file("missing/dir/x.xml"), "a"));
}

}  // namespace
}  // namespace quiz::results
