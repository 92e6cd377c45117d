// Parses and lays out a generated document of about 200 KB (paragraphs, lists, links, tables)
// with the core HTMLLabel, measuring text through the Qt drawing surface, and with
// QTextDocument at the same width and default font. Prints both times (best of several runs)
// and "htmllabel ratio R goal 1.0", R being the core's time over QTextDocument's.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "textview/html_label.h"
#include "textview/ui/qt_surface.h"

namespace {

constexpr int kWidth = 800;
constexpr size_t kDocumentSize = 200 * 1024;
constexpr int kRuns = 5;

// Words drawn from a vocabulary of 5,000 made-up words of 1 to 12 letters, so that text
// measurement meets a realistic share of words it has not seen before.
class Words {
 public:
  Words() {
    for (int i = 0; i < 5000; ++i) {
      std::string word;
      const int length = 1 + number(12);
      for (int k = 0; k < length; ++k) word += static_cast<char>('a' + number(26));
      vocabulary_.push_back(word);
    }
  }
  const std::string& next() { return vocabulary_[static_cast<size_t>(number(5000))]; }
  int number(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 42;
  std::vector<std::string> vocabulary_;
};

std::string sentence(Words& w, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += ' ';
    s += w.next();
  }
  return s;
}

std::string generateDocument() {
  Words w;
  std::string html = "<html><head><title>Benchmark</title></head><body>";
  int section = 0;
  while (html.size() < kDocumentSize) {
    ++section;
    html += "<h2>Section " + std::to_string(section) + "</h2>";
    html += "<p>" + sentence(w, 30) + " <b>" + sentence(w, 3) + "</b> " + sentence(w, 20) + " <a href='http://example.org/" +
            std::to_string(section) + "'>" + sentence(w, 2) + "</a> " + sentence(w, 25) + ".</p>";
    html += "<p><i>" + sentence(w, 12) + "</i> <font color=red>" + sentence(w, 6) + "</font> " + sentence(w, 40) + "</p>";
    html += "<ul>";
    for (int i = 0; i < 4; ++i) html += "<li>" + sentence(w, 6 + w.number(10)) + "</li>";
    html += "</ul><ol>";
    for (int i = 0; i < 3; ++i) html += "<li>" + sentence(w, 5) + " <a href='#s" + std::to_string(i) + "'>link</a></li>";
    html += "</ol>";
    html += "<table border=1 width=90% cellpadding=2><tr><th>Term</th><th>Meaning</th><th width=20%>Note</th></tr>";
    for (int r = 0; r < 4; ++r)
      html += "<tr><td>" + w.next() + "</td><td>" + sentence(w, 12) + "</td><td align=center>" + sentence(w, 2) +
              "</td></tr>";
    html += "</table>";
  }
  return html + "</body></html>";
}

template <typename F>
double bestSeconds(F&& f) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    best = std::min(best, d.count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string html = generateDocument();
  const QString qhtml = QString::fromStdString(quiz::cp1252::toUtf8(html));

  QImage image(kWidth, 600, QImage::Format_ARGB32_Premultiplied);
  double coreBottom = 0;
  const double core = bestSeconds([&] {
    quiz::textview::HTMLLabel label;
    label.setDefaultFontName("Arial");
    label.setDefaultFontSize(10);
    label.setEnableAnchors(true);
    label.setDocumentHTML(html);
    QPainter painter(&image);
    quiz::textview::QtSurface surface(&painter, kWidth, 600);
    label.layout(surface);
    coreBottom = label.currentLayout().documentBottom;
  });

  double qtHeight = 0;
  const double qt = bestSeconds([&] {
    QTextDocument doc;
    QFont font("Arial");
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setHtml(qhtml);
    doc.setTextWidth(kWidth);
    qtHeight = doc.size().height();
  });

  std::printf("document %zu bytes, width %d px\n", html.size(), kWidth);
  std::printf("core HTMLLabel parse + layout: %.2f ms (height %.0f px)\n", core * 1000, coreBottom);
  std::printf("QTextDocument parse + layout: %.2f ms (height %.0f px)\n", qt * 1000, qtHeight);
  std::printf("htmllabel ratio %.3f goal 1.0\n", core / qt);
  return 0;
}
