/*
 * Applies a window's appearance keys by finding its controls through their object names and
 * changing their fonts, colours, captions and visibility. applyAppearanceSettings hands the main
 * window's keys, in order, to one MainWindowKeys, which carries the title bar colour from key to
 * key, and every other window's keys to applyWindowKey. Each colour goes into the widget's palette
 * and, through setOwnStyle, into a rule appended to its style sheet, with the values kept in a
 * dynamic property. Keys meant for the other kind of window reach a default branch and change
 * nothing.
 */
#include "examrun/ui/appearance_qt.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

#include "examrun/ui/frm_main.h"
#include "common/ui/qt_text.h"
#include "common/ui/qt_colour.h"
#include "common/ui/widget_colours.h"

namespace quiz::ui {

using script::AppearanceKey;
using script::AppearanceSetting;

namespace {

// The property holds a map from style property to value; setOwnStyle rebuilds the whole rule from
// that map on every call.
constexpr const char* kStyleProperty = kOwnStyleProperty;
// Everything from this marker on belongs to setOwnStyle: it is cut off and written anew on each
// call, so repeated settings replace the rule rather than stack copies of it.
constexpr const char* kStyleMarker = "/* appearance keys */";

// The nearest class of the toolkit, for a selector as specific as the window's own rules.
QString toolkitClassName(const QWidget* w) {
  // Walks up the class chain and skips every class whose name carries a namespace qualifier, so
  // the selector names the first unqualified base class instead.
  for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
    const QString name = m->className();
    if (!name.contains("::")) return name;
  }
  // Reached only when every class in the chain is qualified.
  return "QWidget";
}

// Children by object name (control arrays share one name), searched through the whole window.
QList<QWidget*> named(QWidget* window, const char* name) { return window->findChildren<QWidget*>(name); }

// A name may match several widgets or none; with none, f is never called and the key does nothing.
template <typename F>
void forEachNamed(QWidget* window, std::initializer_list<const char*> names, F&& f) {
  for (const char* name : names)
    for (QWidget* w : named(window, name)) f(w);
}

void setFontFamily(QWidget* w, const std::string& family) {
  // Starting from the current font keeps its size and style; only the family changes.
  QFont f = w->font();
  f.setFamily(qs(family));
  w->setFont(f);
}

void setFontSize(QWidget* w, int size) {
  if (size <= 0) return;  // a size the toolkit cannot take leaves the font as it is
  QFont f = w->font();
  f.setPointSize(size);
  w->setFont(f);
}

void setTextColour(QWidget* w, const QColor& c) {
  // WindowText serves labels and Text serves edit fields; the style rule is set as well because a
  // style sheet takes precedence over the palette.
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
  setOwnStyle(w, "color", cssColour(c));
}

void setBackColour(QWidget* w, const QColor& c) {
  // Without auto-fill a plain widget does not paint its Window colour; Base covers the inside of
  // text fields and lists.
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  setOwnStyle(w, "background", cssColour(c));
}

// The border exists only as a style rule, one pixel wide.
void setBorderColour(QWidget* w, const QColor& c) { setOwnStyle(w, "border", "1px solid " + cssColour(c)); }

// The window's own colour; its controls keep theirs.
void setWindowColour(QWidget* w, const QColor& c) { fillContainer(*w, c); }

void setCaption(QWidget* w, const std::string& text) {
  // Only labels take a caption; any other widget under that name is left as it is.
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(qs(text));
}

QWidget* titleLabelOf(QWidget* window) {
  // Only direct children are searched and lblTitle wins over lblTestName; the result is null when
  // neither exists, which callers check.
  if (QWidget* t = window->findChild<QWidget*>("lblTitle", Qt::FindDirectChildrenOnly)) return t;
  return window->findChild<QWidget*>("lblTestName", Qt::FindDirectChildrenOnly);
}

// The text areas and the background label of each styled window.
QList<QWidget*> textAreasOf(QWidget* window) {
  const QString name = window->objectName();
  QList<QWidget*> areas;
  auto add = [&](std::initializer_list<const char*> names) { forEachNamed(window, names, [&](QWidget* w) { areas << w; }); };
  // The areas depend on the window's object name; names the window lacks simply add nothing.
  if (name == "frmScore") add({"lblResultHeader", "lblMyScore", "lblPassingScore", "lblGrade", "lblInfo", "Label7"});
  else if (name == "frmMarkedQuestions") add({"Label1", "Label2", "Label3"});
  else add({"lblMessage", "Text1"});
  return areas;
}

QList<QWidget*> backgroundsOf(QWidget* window) {
  QList<QWidget*> backs;
  forEachNamed(window, {"lblBG", "lblBack"}, [&](QWidget* w) { backs << w; });
  // In the score window Picture1 counts as a background too.
  if (window->objectName() == "frmScore") forEachNamed(window, {"Picture1"}, [&](QWidget* w) { backs << w; });
  return backs;
}

// ---- the main window ------------------------------------------------------------------------------

class MainWindowKeys {
 public:
  explicit MainWindowKeys(frmMain& w)
      : w_(w), titleBarColour_(toQColor(w.testData().header().appearance.titleBarColour.rgb())) {}

  void apply(const AppearanceSetting& s) {
    switch (s.key) {
      case AppearanceKey::Interface3d:
        // The 3D look paints the window in the application's button colour and shows the lbl3D
        // edges.
        setWindowColour(&w_, QApplication::palette().color(QPalette::Button));
        for (QWidget* edge : named(&w_, "lbl3D")) edge->show();
        break;
      case AppearanceKey::ConfirmExitOff: w_.session().setConfirmExit(false); break;
      case AppearanceKey::TitleTextSize: each({"lblTestName"}, [&](QWidget* x) { setFontSize(x, s.size); }); break;
      case AppearanceKey::TitleFont: each({"lblTestName"}, [&](QWidget* x) { setFontFamily(x, s.text); }); break;
      // The title text colour also draws the score bar's border and its fill.
      case AppearanceKey::TitleTextColour: {
        const QColor c = toQColor(s.colour);
        each({"lblTestName", "lblElapsed", "lblElapsedData", "lblScore"}, [&](QWidget* x) { setTextColour(x, c); });
        each({"ScoreBar"}, [&](QWidget* x) { setBorderColour(x, c); });
        each({"ScoreBarData"}, [&](QWidget* x) { setBackColour(x, c); });
        break;
      }
      case AppearanceKey::TitleBackColour:
        // Kept for a later BorderMergeTitleBar key.
        titleBarColour_ = toQColor(s.colour);
        each({"lblTestName", "picScoreBack", "lblTitleBar", "lblElapsed", "lblElapsedData", "picTimeBack"},
             [&](QWidget* x) { setBackColour(x, titleBarColour_); });
        break;
      case AppearanceKey::TitleCaption:
        each({"lblTestName"}, [&](QWidget* x) { setCaption(x, s.text); });
        break;
      case AppearanceKey::QuestionTextSize: questionTextSize(s.size); break;
      case AppearanceKey::ShowObjective: each({"lblObjective"}, [](QWidget* x) { x->show(); }); break;
      case AppearanceKey::Resizable: w_.setResizable(true); break;
      case AppearanceKey::BorderColour: setWindowColour(&w_, toQColor(s.colour)); break;
      case AppearanceKey::BorderMergeTitleBar: setWindowColour(&w_, titleBarColour_); break;
      case AppearanceKey::BorderMergeBackground:
        setWindowColour(&w_, toQColor(w_.testData().header().appearance.background.rgb()));
        break;
      case AppearanceKey::TextSizeButtonOff: each({"scrTextSize", "lblTextSize"}, [](QWidget* x) { x->hide(); }); break;
      case AppearanceKey::PrintButtonOff: each({"cmdPrint"}, [](QWidget* x) { x->hide(); }); break;
      case AppearanceKey::QuestionCounterOff: each({"lblQCounter"}, [](QWidget* x) { x->hide(); }); break;
      case AppearanceKey::ReviewButtonCaption: caption("cmdReview", s.text); break;
      case AppearanceKey::ShowAnswersButtonCaption: caption("cmdShowAnswers", s.text); break;
      case AppearanceKey::ExplanationButtonCaption: caption("cmdExplanation", s.text); break;
      default: break;  // the question area follows the header and the display settings, not these keys
    }
  }

 private:
  template <typename F>
  void each(std::initializer_list<const char*> names, F&& f) {
    forEachNamed(&w_, names, f);
  }

  void caption(const char* button, const std::string& text) {
    if (auto* b = w_.findChild<QPushButton*>(button)) b->setText(qs(text));
  }

  // The starting text size (at least 6); the control runs from 6 up to the larger of size + 2 and
  // 16. No redraw happens here: the first question is drawn after the keys.
  void questionTextSize(int size) {
    auto* bar = w_.findChild<QScrollBar*>("scrTextSize");
    if (!bar) return;
    const int start = std::max(6, size);
    // Blocking signals keeps the range and value changes from reaching the window's handler.
    const QSignalBlocker quiet(bar);
    // Worked: size 4 gives start 6 and range 6..16; size 20 gives start 20 and range 6..22.
    bar->setRange(6, std::max(start + 2, 16));
    bar->setValue(start);
  }

  // A reference: the object lives only inside applyAppearanceSettings and must not outlive the
  // window.
  frmMain& w_;
  QColor titleBarColour_;
};

// ---- the other windows ------------------------------------------------------------------------------

void applyWindowKey(QWidget* window, const std::string& prefix, const AppearanceSetting& s) {
  const QString name = window->objectName();
  const QColor colour = toQColor(s.colour);
  // Found again for every key; a window without these controls just skips the title keys.
  QWidget* title = titleLabelOf(window);
  QWidget* titleBar = window->findChild<QWidget*>("lblTitleBar", Qt::FindDirectChildrenOnly);
  auto each = [&](std::initializer_list<const char*> names, auto&& f) { forEachNamed(window, names, f); };
  switch (s.key) {
    case AppearanceKey::Font: for (QWidget* w : textAreasOf(window)) setFontFamily(w, s.text); break;
    case AppearanceKey::TextSize: for (QWidget* w : textAreasOf(window)) setFontSize(w, s.size); break;
    case AppearanceKey::TextColour:
      for (QWidget* w : textAreasOf(window)) setTextColour(w, colour);
      // frmTestMessage also colours Label2 and its score bar's border and fill with the text
      // colour.
      if (name == "frmTestMessage") {
        each({"Label2"}, [&](QWidget* w) { setTextColour(w, colour); });
        each({"ScoreBar"}, [&](QWidget* w) { setBorderColour(w, colour); });
        each({"ScoreBarData"}, [&](QWidget* w) { setBackColour(w, colour); });
      }
      break;
    case AppearanceKey::BackColour:
      // The back colour covers the text areas and the background labels alike.
      for (QWidget* w : textAreasOf(window)) setBackColour(w, colour);
      for (QWidget* w : backgroundsOf(window)) setBackColour(w, colour);
      if (name == "frmTestMessage") each({"Picture1"}, [&](QWidget* w) { setBackColour(w, colour); });
      break;
    case AppearanceKey::TitleFont: if (title) setFontFamily(title, s.text); break;
    case AppearanceKey::TitleTextSize: if (title) setFontSize(title, s.size); break;
    case AppearanceKey::TitleTextColour: if (title) setTextColour(title, colour); break;
    case AppearanceKey::TitleBackColour:
      if (titleBar) setBackColour(titleBar, colour);
      // The help window's dividing line shows only under a black title bar.
      if (name == "frmHelp") each({"Line1"}, [&](QWidget* w) { w->setVisible(colour == QColor(0, 0, 0)); });
      break;
    case AppearanceKey::TitleCaption:
      // The message boxes take it as their default title (see dialogSettings().defaultTitle).
      if (prefix != "msgbox" && title) setCaption(title, s.text);
      break;
    case AppearanceKey::ListFont: each({"ListView1"}, [&](QWidget* w) { setFontFamily(w, s.text); }); break;
    case AppearanceKey::ListTextSize: each({"ListView1"}, [&](QWidget* w) { setFontSize(w, s.size); }); break;
    case AppearanceKey::ListTextColour: each({"ListView1"}, [&](QWidget* w) { setTextColour(w, colour); }); break;
    case AppearanceKey::ListBackColour: each({"ListView1"}, [&](QWidget* w) { setBackColour(w, colour); }); break;
    // Summary keys reach both txtReport and rtb1, whichever the window has.
    case AppearanceKey::SummaryFont: each({"txtReport", "rtb1"}, [&](QWidget* w) { setFontFamily(w, s.text); }); break;
    case AppearanceKey::SummaryTextSize: each({"txtReport", "rtb1"}, [&](QWidget* w) { setFontSize(w, s.size); }); break;
    case AppearanceKey::SummaryTextColour:
      each({"txtReport", "rtb1"}, [&](QWidget* w) { setTextColour(w, colour); });
      break;
    case AppearanceKey::SummaryBackColour:
      each({"txtReport", "rtb1"}, [&](QWidget* w) { setBackColour(w, colour); });
      break;
    case AppearanceKey::SummaryCaption:
      each({"Label7"}, [&](QWidget* w) { setCaption(w, s.text); });
      break;
    case AppearanceKey::HideScore: each({"lblMyScore"}, [](QWidget* w) { w->hide(); }); break;
    case AppearanceKey::HidePassingScore: each({"lblPassingScore"}, [](QWidget* w) { w->hide(); }); break;
    case AppearanceKey::HidePassFail: each({"lblGrade"}, [](QWidget* w) { w->hide(); }); break;
    case AppearanceKey::HideBarGraphs:
      // Hiding the bar graphs also hides Label1 and Label4.
      each({"barMyScore", "barPassingScore", "Label1", "Label4"}, [](QWidget* w) { w->hide(); });
      break;
    case AppearanceKey::HidePrintReport: each({"cmdPrReport"}, [](QWidget* w) { w->hide(); }); break;
    case AppearanceKey::HidePrintResults: each({"cmdPrScore"}, [](QWidget* w) { w->hide(); }); break;
    // Hiding the summary hides its caption label Label7 too.
    case AppearanceKey::HideSummary: each({"txtReport", "rtb1", "Label7"}, [](QWidget* w) { w->hide(); }); break;
    default: break;  // the main window's keys
  }
}

}  // namespace

void setOwnStyle(QWidget* widget, const QString& property, const QString& value) {
  // An unset property yields an empty map; the new value replaces any earlier one under the same
  // property name.
  QVariantMap props = widget->property(kStyleProperty).toMap();
  props[property] = value;
  widget->setProperty(kStyleProperty, props);

  QString base = widget->styleSheet();
  // Cuts the widget's sheet at the marker, so only the window's own part remains as the base.
  const qsizetype at = base.indexOf(kStyleMarker);
  if (at >= 0) base.truncate(at);
  base = base.trimmed();
  QString selector = toolkitClassName(widget);
  // With an object name the selector reads Class#name, e.g. QLabel#lblTitle; without one it is the
  // class alone.
  if (!widget->objectName().isEmpty()) selector += "#" + widget->objectName();
  // A sheet of bare declarations becomes a rule, so that ours may follow it.
  if (!base.isEmpty() && !base.contains('{')) base = selector + " { " + base + " }";
  QString rule;
  // QVariantMap iterates in key order, so the declarations come sorted by property name, e.g.
  // background before border before color.
  for (auto it = props.cbegin(); it != props.cend(); ++it) rule += it.key() + ": " + it.value().toString() + "; ";
  // The sheet ends with the marker line and then this rule, which follows the base and so wins
  // over an equal selector there.
  widget->setStyleSheet(base + "\n" + kStyleMarker + "\n" + selector + " { " + rule + "}");
}

void applyAppearanceSettings(QWidget* window, const std::string& prefix, const std::vector<AppearanceSetting>& settings) {
  // A null window is ignored.
  if (!window) return;
  // All main-window keys go through one MainWindowKeys, so the title bar colour set by one key
  // reaches the keys after it.
  if (auto* main = qobject_cast<frmMain*>(window)) {
    MainWindowKeys keys(*main);
    for (const AppearanceSetting& s : settings) keys.apply(s);
    return;
  }
  // Other windows keep no state between keys; each key is applied on its own.
  for (const AppearanceSetting& s : settings) applyWindowKey(window, prefix, s);
}

}  // namespace quiz::ui
