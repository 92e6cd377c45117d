/*
 * Draws the current question onto a surface from top to bottom and returns a QuestionLayout that
 * tells the window where its controls go: the exhibit button, inline pictures, the pick list, the
 * option panel, the choices with their boxes or the typed-answer box, and the scroll bar. Each
 * step advances the surface's pen (currentY), so every item sits below the one before it. Equation
 * text goes through putEquation, which measures on an ExtentSurface before drawing. scrollSetting
 * turns the drawn height into scroll-bar values.
 */
#include "examrun/question_display.h"

#include <algorithm>

#include "common/vbtext.h"
#include "session/question_rules.h"
#include "textview/equation.h"
#include "textview/wrapped_text.h"

namespace quiz {

namespace {

constexpr const char* kEquationMarker = "\\\\equation:";
// The suffix is added only to the text that is drawn; it never appears in the texts handed back.
constexpr const char* kEquationSuffix = " \\\\8 \r\n\r\n";
// This is the largest scroll maximum; taller areas are scaled down to fit it.
constexpr double kSurfaceLimit = 32700;

// Removes every occurrence of the equation marker (any case).
std::string withoutEquationMarker(const std::string& text) {
  std::string out;
  size_t pos = 1;
  const std::string marker = kEquationMarker;
  while (true) {
    // vb::inStr gives 1-based positions and 0 when nothing is found, hence the pos - 1 offsets.
    const size_t hit = vb::inStr(text, marker, pos, true);
    if (hit == 0) break;
    out += text.substr(pos - 1, hit - pos);
    // For example, "a" + marker + "b" finds the 11-character marker at 2, keeps "a" and resumes at
    // 13, so "b" is added after the loop.
    pos = hit + marker.size();
  }
  if (pos - 1 < text.size()) out += text.substr(pos - 1);
  return out;
}

struct TextStyle {
  std::string font;
  int size = 10;
  bool bold = false;
  Rgb colour;
};

// Forwards to a surface, keeping the vertical extent of what is drawn; with draw off it only
// measures. Equations reach above and below their line (fractions, powers), so they are measured
// first and then drawn where their top is the pen.
class ExtentSurface : public textview::DrawingSurface {
 public:
  ExtentSurface(textview::DrawingSurface& inner, bool draw) : inner_(inner), draw_(draw) {}
  // Both start far out, so the first noted extent replaces them.
  double top = 1e18, bottom = -1e18;

  double width() const override { return inner_.width(); }
  double height() const override { return inner_.height(); }
  void setBackColor(Rgb c) override { inner_.setBackColor(c); }
  Rgb backColor() const override { return inner_.backColor(); }
  // Clearing is ignored, so neither pass can wipe what the inner surface already shows.
  void clear() override {}
  void setFont(const textview::FontSpec& f) override { inner_.setFont(f); }
  const textview::FontSpec& font() const override { return inner_.font(); }
  void setTextColor(Rgb c) override { inner_.setTextColor(c); }
  Rgb textColor() const override { return inner_.textColor(); }
  double textWidth(std::string_view t) const override { return inner_.textWidth(t); }
  double textHeight(std::string_view t) const override { return inner_.textHeight(t); }
  double unitsPerPixel() const override { return inner_.unitsPerPixel(); }
  void drawText(double x, double y, std::string_view t) override {
    note(y, y + inner_.textHeight(t));
    if (draw_) inner_.drawText(x, y, t);
  }
  void drawLine(double x1, double y1, double x2, double y2, Rgb c, int w) override {
    note(std::min(y1, y2), std::max(y1, y2));
    if (draw_) inner_.drawLine(x1, y1, x2, y2, c, w);
  }
  void fillRect(double x, double y, double w, double h, Rgb c) override {
    note(y, y + h);
    if (draw_) inner_.fillRect(x, y, w, h, c);
  }
  void drawPicture(const textview::Picture& p, double x, double y, double w, double h) override {
    note(y, y + h);
    if (draw_) inner_.drawPicture(p, x, y, w, h);
  }

 private:
  void note(double t, double b) {
    top = std::min(top, t);
    bottom = std::max(bottom, b);
  }
  textview::DrawingSurface& inner_;
  bool draw_;
};

// Draws an equation with its top at the pen and moves the pen below it, to the left edge.
void putEquation(textview::DrawingSurface& surface, const std::string& text, double x) {
  const double y = surface.currentY;
  ExtentSurface measure(surface, false);
  measure.currentX = x;
  measure.currentY = y;
  textview::drawEquation(measure, text, x, y);
  // With the pen at 500 and a measured top of 380, the equation is drawn from 620; if nothing was
  // drawn, top keeps its start value and the shift is 0.
  const double shift = measure.top < y ? y - measure.top : 0;
  ExtentSurface draw(surface, true);
  draw.currentX = x;
  draw.currentY = y + shift;
  textview::drawEquation(draw, text, x, y + shift);
  surface.currentX = 0;
  // The pen ends at whichever is lower, the lowest thing drawn or where the drawing left the pen;
  // an empty drawing leaves bottom at its start value, so the pen wins.
  surface.currentY = std::max(draw.bottom, draw.currentY);
}

void apply(textview::DrawingSurface& surface, const TextStyle& style) {
  surface.setFontSize(style.size);
  surface.setFontName(style.font);
  surface.setFontBold(style.bold);
  surface.setTextColor(style.colour);
}

}  // namespace

ScrollSetting scrollSetting(double areaHeight, double viewportHeight) {
  ScrollSetting s;
  s.areaHeight = areaHeight;
  const double pen = areaHeight;
  // Area 12000 with viewport 4000 gives maximum 8100, scale 1 and large change 4000; area 65400
  // passes the limit and gives maximum 32700, scale 2 and large change 10900.
  if (pen + 100 > kSurfaceLimit) {
    s.maximum = static_cast<int>(kSurfaceLimit);
    s.scale = pen / kSurfaceLimit;
  } else {
    s.maximum = static_cast<int>(pen - viewportHeight + 100);
    s.scale = 1;
  }
  // Set on an integer property: rounded as such.
  s.largeChange = static_cast<int>(vb::roundHalfEvenToInt(areaHeight / 3 / s.scale));
  return s;
}

// Viewport 4000 gives area 20000 and maximum 16100.
ScrollSetting forcedScrollSetting(double viewportHeight) { return scrollSetting(5 * viewportHeight, viewportHeight); }

QuestionLayout drawQuestionOn(textview::DrawingSurface& surface, const QuestionDrawInput& in,
                              QuestionDisplaySettings& settings, const std::string& pointsText) {
  // Precondition: in.question and in.header are not null.
  const QuestionRecord& q = *in.question;
  const TestHeader& h = *in.header;
  QuestionLayout out;

  // 3, 4. Hidden holders and the buttons that depend on the record.
  out.pointsText = pointsText;
  out.weightText = q.weight;
  // The exhibit is hidden when its text is blank or ends in "NONE" in any case, so "pic_none"
  // hides it too.
  out.exhibitVisible = !vb::equalsIgnoreCase(vb::right(q.exhibit, 4), "NONE") && !vb::trim(q.exhibit).empty();
  // Only the exact text "1" shows the explanation button.
  out.explanationVisible = h.showAnswers == "1" && !q.explanation.empty();

  // 5. Pen to the top of a cleared surface.
  surface.clear();
  surface.currentX = 0;
  surface.currentY = 0;

  // 6, 7. Instruction and category.
  out.prompt = rules::promptText(q, h.bestNPrompt);
  out.objective = vb::left(q.category, 65);

  // 8. The question text.
  std::string prefix;
  // With no prefix setting the question is numbered ("7. "); "none" in any case, trimmed, removes
  // the prefix; any other setting is used as written.
  if (settings.prefix.empty()) prefix = std::to_string(in.number) + ". ";
  else if (!vb::equalsIgnoreCase(vb::trim(settings.prefix), "none")) prefix = settings.prefix;
  std::string text = prefix + in.resolvedText;
  // A marker anywhere in the text, in any case, makes the whole question an equation.
  const bool equation = vb::inStr(text, kEquationMarker, 1, true) > 0;
  // An equation gets its suffix before the line break, so its last word stays a word of its own.
  if (equation) text = withoutEquationMarker(text) + kEquationSuffix;
  text += "\r\n";

  const int headerBold = vb::toInt(vb::val(h.appearance.questionFontFlag));
  TextStyle questionStyle;
  questionStyle.font = settings.fontName.empty() ? h.appearance.questionFont : settings.fontName;
  questionStyle.size = settings.fontSize ? settings.fontSize : in.textSize;
  questionStyle.bold = settings.fontBold.empty() ? headerBold != 0 : vb::val(settings.fontBold) != 0;
  // A colour setting that does not parse falls back to the header's question colour; a font size
  // of 0 means in.textSize.
  questionStyle.colour = parseColourTriple(settings.fontColor).value_or(h.appearance.questionTextColour.rgb());
  out.answerFontSize = in.textSize;
  apply(surface, questionStyle);

  // A margin of 0 means the default: 100 on the left and 400 on the right.
  const int left = settings.marginLeft ? settings.marginLeft : 100;
  const int right = settings.marginRight ? settings.marginRight : 400;
  out.exhibitX = left;
  surface.currentY += settings.marginTop;
  out.questionTop = surface.currentY;
  // The text handed back has no marker and no suffix, and its trailing blanks and line breaks are
  // stripped.
  out.questionText = equation ? withoutEquationMarker(prefix + in.resolvedText) : prefix + in.resolvedText;
  while (!out.questionText.empty() && std::string_view(" \r\n").find(out.questionText.back()) != std::string_view::npos)
    out.questionText.pop_back();
  if (equation) {
    putEquation(surface, text, left);
    // settings belongs to the caller, so after an equation question the answers fall back to
    // in.textSize, here and in any later drawing that uses these settings.
    settings.answerFontSize = 0;
  } else {
    textview::putWrappedText(surface, text,
                             {left, right, questionStyle.font, questionStyle.size, questionStyle.bold});
  }

  out.questionBottom = surface.currentY;

  // 9. One blank line at default settings.
  surface.setFontSize(10);
  surface.print(" ", true);

  // 10. The exhibit button.
  if (in.exhibitFileExists || out.exhibitVisible || in.showButtonRequested) {
    out.exhibitVisible = true;
    out.exhibitY = surface.currentY;
    surface.currentY += 1.5 * in.exhibitButtonHeight;
    out.exhibitCaption = in.showButtonCaption.empty() ? "Show Exhibit" : in.showButtonCaption;
  }

  // 11. Choice settings.
  TextStyle answerStyle;
  answerStyle.font = settings.answerFontName.empty() ? h.appearance.questionFont : settings.answerFontName;
  answerStyle.size = settings.answerFontSize ? settings.answerFontSize : in.textSize;
  answerStyle.bold = settings.answerFontBold.empty() ? headerBold != 0 : vb::val(settings.answerFontBold) != 0;
  answerStyle.colour =
      parseColourTriple(settings.answerFontColor).value_or(h.appearance.questionTextColour.rgb());
  apply(surface, answerStyle);
  out.answerLeft = settings.answerMarginLeft ? settings.answerMarginLeft : 100;
  const int answerRight = settings.answerMarginRight ? settings.answerMarginRight : 400;

  // 12. Inline pictures at their own size.
  for (const textview::Picture* picture : in.inlineImages) {
    if (!picture) continue;
    // Picture sizes are in pixels and are converted to surface units; a null entry is skipped and
    // takes no space, and each picture is followed by a gap of 200.
    const double w = picture->widthPixels() * surface.unitsPerPixel();
    const double ht = picture->heightPixels() * surface.unitsPerPixel();
    out.inlineImageTops.push_back(surface.currentY);
    surface.drawPicture(*picture, left, surface.currentY, w, ht);
    surface.currentY += ht + 200;
  }

  // 13. The pick list.
  if (in.pickListHasItems) {
    out.pickListTop = surface.currentY;
    surface.currentY += 2 * in.pickListHeight;
  }

  // 14. The option panel.
  if (in.optionPanelVisible) {
    // The panel sits 30 below the pen, and the pen resumes 60 below the panel.
    out.optionPanelTop = surface.currentY + 30;
    surface.currentY = *out.optionPanelTop + in.optionPanelHeight + 60;
  }

  // 15, 16. Choices, or the typed-answer box.
  if (!rules::isTypedAnswer(q)) {
    out.choiceLineHeight = surface.textHeight("(A)");
    out.choiceLineMiddle = surface.textMiddle();
    // The choices' right edge stays at least 400 past the answer margin, even on a narrow surface.
    out.choiceRight = std::max(out.answerLeft + 400, surface.width() - answerRight);
    // Empty choices are skipped and get no entries; each letter follows its slot, so a gap does
    // not renumber (A) to (H).
    for (size_t i = 0; i < 8; ++i) {
      const std::string& choice = q.options[i];
      if (choice.empty()) continue;
      out.choiceTop[i] = surface.currentY;
      out.boxTop[i] = surface.currentY + 30;
      const std::string letter = "(" + std::string(1, static_cast<char>('A' + i)) + ") ";
      // Only a marker at the start makes a choice an equation; the drawing drops that leading
      // marker, while the text handed back drops every marker.
      const bool equationChoice = vb::startsWithIgnoreCase(choice, kEquationMarker);
      out.choiceText[i] = letter + (equationChoice ? withoutEquationMarker(choice) : choice);
      if (equationChoice) {
        putEquation(surface, letter + choice.substr(std::string(kEquationMarker).size()) + kEquationSuffix,
                    out.answerLeft + 400);
      } else {
        surface.currentX = out.answerLeft + 400;
        textview::putWrappedText(surface, letter + choice,
                                 {static_cast<int>(out.answerLeft) + 400, answerRight, answerStyle.font,
                                  answerStyle.size, answerStyle.bold});
      }
      out.choiceBottom[i] = surface.currentY;
    }
    surface.setFontSize(10);
    surface.print(" ", true);
  } else {
    out.typedAnswer = true;
    out.answerBoxX = left;
    // A typed-answer question gets its box at the question's left margin, at the pen, with no
    // trailing blank line.
    out.answerBoxY = surface.currentY;
  }

  // 17. The viewport and its scroll bar.
  double pen = surface.currentY;
  out.surfaceHeight = std::max(pen + 100, in.viewportHeight);
  // Scrolling starts once the pen comes within 100 of the viewport's bottom, with 2500 added: pen
  // 3950 in viewport 4000 gives area 6450, maximum 2550 and large change 2150.
  if (pen > in.viewportHeight - 100) {
    const ScrollSetting scroll = scrollSetting(pen + 2500, in.viewportHeight);
    out.surfaceHeight = scroll.areaHeight;
    out.scrollMax = scroll.maximum;
    out.scale = scroll.scale;
    out.largeChange = scroll.largeChange;
    out.scrollVisible = true;
  }

  // 18-20.
  out.counter = std::to_string(in.number) + " of " + std::to_string(in.count);
  out.requiredSelections = rules::requiredSelections(q, h.bestNPrompt);
  // The checksum text is the resolved question text, without the prefix or any equation handling.
  out.checksumText = in.resolvedText;
  return out;
}

}  // namespace quiz
