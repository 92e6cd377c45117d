/*
 * Reads and writes named properties of Qt objects for scripts, passing every value as text. A
 * lookup first tries a Qt property declared by the program's own classes. Next it tries a table of
 * handlers keyed by lower-case name, and last any declared property, Qt's included. Handlers cast
 * the object to the kinds they know and convert between script text and Qt values: CR LF line
 * breaks, twips, colour numbers and truth values. A handler that does not fit the object returns
 * applies false, so the next tier is tried. Colours a script sets are stored as dynamic properties
 * and applied through the widget's style sheet or its palette.
 */
#include "script/ui/control_properties.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "common/vbtext.h"
#include "script/property_values.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/event_timers.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

namespace {

using script::PropertyError;
namespace errors = script::property_errors;

// What a property handler did: it may not apply to the object at all (then the next way of
// reaching a property of that name is tried), or it applied and worked or failed.
struct Result {
  // applies defaults to true, so done() means the handler applied and worked.
  bool applies = true;
  std::optional<PropertyError> error;
};
Result notHere() { return {false, std::nullopt}; }
Result done() { return {}; }
Result fail(PropertyError e) { return {true, std::move(e)}; }

// Scripts speak CR LF line breaks; Qt's texts use LF.
QString toQt(const std::string& text) { return qs(vb::replaceAll(text, "\r\n", "\n")); }
// CR LF is first folded to LF, then every LF is expanded, so existing CR LF pairs are not doubled.
// For example, "a\r\nb\nc" becomes "a\r\nb\r\nc".
std::string fromQt(const QString& text) {
  return vb::replaceAll(vb::replaceAll(fromQs(text), "\r\n", "\n"), "\n", "\r\n");
}

std::string number(double x) { return vb::numberText(x); }

// Reads a value of a kind and hands it on, or fails with the reading's error.
template <typename T, typename Read, typename Apply>
Result with(Read read, const std::string& text, Apply apply) {
  // The reader returns a variant holding the value or a PropertyError.
  auto v = read(text);
  if (auto* e = std::get_if<PropertyError>(&v)) return fail(*e);
  // std::get<0> takes the value, which relies on the value being the variant's first alternative.
  return apply(static_cast<T>(std::get<0>(v)));
}
template <typename Apply>
Result withWhole(const std::string& text, Apply apply) {
  return with<long long>(script::wholeValue, text, apply);
}
template <typename Apply>
Result withTruth(const std::string& text, Apply apply) {
  return with<bool>(script::truthValue, text, apply);
}
template <typename Apply>
Result withNumber(const std::string& text, Apply apply) {
  return with<double>(script::numberValue, text, apply);
}

// ---- colours ----------------------------------------------------------------------------------

// The system colours by index, as the palette of the running system gives them.
std::optional<QColor> systemColour(int index) {
  // One palette role for each system colour index; an index outside 0 to 24 has no colour.
  static constexpr std::array<QPalette::ColorRole, 25> kRoles = {
      QPalette::Button,      QPalette::Window,          QPalette::Highlight,   QPalette::Mid,
      QPalette::Button,      QPalette::Base,            QPalette::WindowText,  QPalette::ButtonText,
      QPalette::Text,        QPalette::HighlightedText, QPalette::Mid,         QPalette::Mid,
      QPalette::Dark,        QPalette::Highlight,       QPalette::HighlightedText, QPalette::Button,
      QPalette::Dark,        QPalette::PlaceholderText, QPalette::ButtonText,  QPalette::ButtonText,
      QPalette::Light,       QPalette::Shadow,          QPalette::Midlight,    QPalette::ToolTipText,
      QPalette::ToolTipBase,
  };
  if (index < 0 || index >= static_cast<int>(kRoles.size())) return std::nullopt;
  // Read from the application palette at the time of the call, so the result follows the running
  // system's current colours.
  return QApplication::palette().color(kRoles[static_cast<size_t>(index)]);
}

std::variant<QColor, PropertyError> colourOf(const std::string& text) {
  const auto c = script::colourValue(text);
  if (const auto* e = std::get_if<PropertyError>(&c)) return *e;
  const script::ColourNumber& n = std::get<script::ColourNumber>(c);
  // A plain colour number gives its red, green and blue directly. A system index without a role
  // gives invalidValue.
  if (!n.system) return QColor(n.red, n.green, n.blue);
  if (const auto colour = systemColour(n.index)) return *colour;
  return errors::invalidValue();
}

// Turns a colour back into the script's colour number, written as number text.
std::string colourText(const QColor& c) { return number(static_cast<double>(script::colourNumber(c.red(), c.green(), c.blue()))); }

// Colours a script gives a widget go into a rule of the widget's own style sheet, after the
// window's own rules, so they win over the window's colours and the widget keeps its other looks.
constexpr const char* kScriptColour[] = {"scriptForeColor", "scriptBackColor"};
// Everything from this marker to the end of the sheet is the script's rule and is rewritten on
// each colour change.
const QString kStyleMark = "/* script colours */";

void applyScriptColours(QWidget& w) {
  QString base = w.styleSheet();
  // Cutting at the marker makes a repeated set replace the old rule instead of adding another.
  if (const int at = base.indexOf(kStyleMark); at >= 0) base.truncate(at);
  base = base.trimmed();
  // A sheet of bare declarations applies to the widget and its children, as "* { ... }" does.
  if (!base.isEmpty() && !base.contains('{')) base = "* { " + base + " }";
  QString declarations;
  if (const QVariant fore = w.property(kScriptColour[0]); fore.isValid())
    declarations += "color: " + fore.value<QColor>().name() + "; ";
  if (const QVariant back = w.property(kScriptColour[1]); back.isValid())
    declarations += "background-color: " + back.value<QColor>().name() + "; ";
  // The selector names the widget by its object name. Both stored colours are written each time,
  // so setting one keeps the other.
  w.setStyleSheet(base + "\n" + kStyleMark + "\nQWidget#" + w.objectName() + " { " + declarations + "}");
}

Result getColour(QObject& o, std::string& v, bool back) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  // A colour the script set is read back from the dynamic property, not from the palette.
  if (const QVariant set = w->property(kScriptColour[back ? 1 : 0]); set.isValid()) {
    v = colourText(set.value<QColor>());
    return done();
  }
  // Polishing applies the style before the palette is read, even for a widget that has not been
  // shown yet.
  w->ensurePolished();
  v = colourText(w->palette().color(back ? w->backgroundRole() : w->foregroundRole()));
  return done();
}

Result setColour(QObject& o, const std::string& text, bool back) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  const auto c = colourOf(text);
  if (const auto* e = std::get_if<PropertyError>(&c)) return fail(*e);
  w->setProperty(kScriptColour[back ? 1 : 0], std::get<QColor>(c));
  // A widget without an object name cannot be picked by a # selector, so its palette is changed
  // instead. autoFillBackground makes the background role actually painted.
  if (w->objectName().isEmpty()) {
    QPalette p = w->palette();
    p.setColor(back ? w->backgroundRole() : w->foregroundRole(), std::get<QColor>(c));
    w->setAutoFillBackground(true);
    w->setPalette(p);
  } else {
    applyScriptColours(*w);
  }
  return done();
}

// ---- texts ------------------------------------------------------------------------------------

Result getCaption(QObject& o, std::string& v) {
  // The order of the casts decides which text counts as the caption: a DialogFrame's title first,
  // then labels, buttons and group boxes. Only a top-level window falls back to its window title.
  if (auto* f = qobject_cast<DialogFrame*>(&o)) v = fromQt(f->title());
  else if (auto* l = qobject_cast<QLabel*>(&o)) v = fromQt(l->text());
  else if (auto* b = qobject_cast<QAbstractButton*>(&o)) v = fromQt(b->text());
  else if (auto* g = qobject_cast<QGroupBox*>(&o)) v = fromQt(g->title());
  else if (auto* w = qobject_cast<QWidget*>(&o); w && w->isWindow()) v = fromQt(w->windowTitle());
  else return notHere();
  return done();
}

// The caption of a window is its title; the small windows show it in their title label.
Result setCaption(QObject& o, const std::string& text) {
  const QString t = toQt(text);
  if (auto* f = qobject_cast<DialogFrame*>(&o)) {
    // A DialogFrame shows the caption in its title label and also uses it as the window title.
    f->setTitle(t);
    f->setWindowTitle(t);
  } else if (auto* l = qobject_cast<QLabel*>(&o)) {
    l->setText(t);
  } else if (auto* b = qobject_cast<QAbstractButton*>(&o)) {
    b->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(&o)) {
    g->setTitle(t);
  } else if (auto* w = qobject_cast<QWidget*>(&o); w && w->isWindow()) {
    w->setWindowTitle(t);
  } else {
    return notHere();
  }
  return done();
}

Result getText(QObject& o, std::string& v) {
  if (auto* e = qobject_cast<QLineEdit*>(&o)) v = fromQt(e->text());
  else if (auto* p = qobject_cast<QPlainTextEdit*>(&o)) v = fromQt(p->toPlainText());
  else if (auto* t = qobject_cast<QTextEdit*>(&o)) v = fromQt(t->toPlainText());
  else if (auto* c = qobject_cast<QComboBox*>(&o)) v = fromQt(c->currentText());
  else if (auto* l = qobject_cast<QListWidget*>(&o)) v = l->currentItem() ? fromQt(l->currentItem()->text()) : "";
  else return notHere();
  return done();
}

Result setText(QObject& o, const std::string& text) {
  const QString t = toQt(text);
  if (auto* e = qobject_cast<QLineEdit*>(&o)) {
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(&o)) {
    p->setPlainText(t);
  } else if (auto* te = qobject_cast<QTextEdit*>(&o)) {
    te->setPlainText(t);
  } else if (auto* c = qobject_cast<QComboBox*>(&o)) {
    // A pick-only list takes only one of its items.
    if (const int i = c->findText(t, Qt::MatchExactly); i >= 0) c->setCurrentIndex(i);
    else if (c->isEditable()) c->setEditText(t);
    else return fail(errors::readOnly());
  } else if (auto* l = qobject_cast<QListWidget*>(&o)) {
    const QList<QListWidgetItem*> found = l->findItems(t, Qt::MatchExactly);
    // Text that matches no item gives invalidValue; if several match, the first is selected.
    if (found.isEmpty()) return fail(errors::invalidValue());
    l->setCurrentItem(found.first());
  } else {
    return notHere();
  }
  return done();
}

// ---- switches, geometry and fonts -------------------------------------------------------------

Result getVisible(QObject& o, std::string& v) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  // A control reports its own visibility flag, so it reads true even while its window is hidden. A
  // window reports whether it is actually shown.
  v = script::booleanText(w->isWindow() ? w->isVisible() : !w->isHidden());
  return done();
}

Result setVisible(QObject& o, const std::string& text) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  return withTruth(text, [w](bool on) { w->setVisible(on); return done(); });
}

Result getEnabled(QObject& o, std::string& v) {
  if (auto* t = qobject_cast<QTimer*>(&o)) v = script::booleanText(event_timers::enabled(*t));
  else if (auto* w = qobject_cast<QWidget*>(&o)) v = script::booleanText(w->isWindow() ? w->isEnabled() : w->isEnabledTo(w->parentWidget()));
  else return notHere();
  return done();
}

Result setEnabled(QObject& o, const std::string& text) {
  if (auto* t = qobject_cast<QTimer*>(&o)) return withTruth(text, [t](bool on) { event_timers::setEnabled(*t, on); return done(); });
  if (auto* w = qobject_cast<QWidget*>(&o)) return withTruth(text, [w](bool on) { w->setEnabled(on); return done(); });
  return notHere();
}

enum class Side { Left, Top, Width, Height };

Result getGeometry(QObject& o, std::string& v, Side side) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  const int pixels = side == Side::Left ? w->x() : side == Side::Top ? w->y() : side == Side::Width ? w->width() : w->height();
  // Geometry is kept in pixels and given to scripts in twips.
  v = number(units::pixelsToTwips(pixels));
  return done();
}

Result setGeometry(QObject& o, const std::string& text, Side side) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  return withNumber(text, [w, side](double twips) {
    const double pixels = units::twipsToPixelsHalfEven(twips);
    // Values beyond a million pixels in either direction give overflow, before the cast to int.
    if (std::abs(pixels) > 1000000) return fail(errors::overflow());
    const int p = static_cast<int>(pixels);
    // Negative sizes are refused; a negative left or top is allowed.
    if ((side == Side::Width || side == Side::Height) && p < 0) return fail(errors::invalidValue());
    switch (side) {
      case Side::Left: w->move(p, w->y()); break;
      case Side::Top: w->move(w->x(), p); break;
      case Side::Width: w->resize(p, w->height()); break;
      case Side::Height: w->resize(w->width(), p); break;
    }
    return done();
  });
}

enum class FontPart { Name, Size, Bold, Italic, Underline, Strikethru };

Result getFont(QObject& o, std::string& v, FontPart part) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  const QFont f = w->font();
  switch (part) {
    case FontPart::Name: v = fromQt(f.family()); break;
    // A font sized in pixels has no point size, so pixels are scaled by 0.75, which is 72 over 96.
    // For example, 16 px reads as 12.
    case FontPart::Size: v = number(f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75); break;
    case FontPart::Bold: v = script::booleanText(f.bold()); break;
    case FontPart::Italic: v = script::booleanText(f.italic()); break;
    case FontPart::Underline: v = script::booleanText(f.underline()); break;
    case FontPart::Strikethru: v = script::booleanText(f.strikeOut()); break;
  }
  return done();
}

Result setFont(QObject& o, const std::string& text, FontPart part) {
  auto* w = qobject_cast<QWidget*>(&o);
  if (!w) return notHere();
  QFont f = w->font();
  // w->font() returns a copy, so each change must be stored back with setFont.
  auto store = [w, &f] { w->setFont(f); return done(); };
  switch (part) {
    // Blanks around a font name are trimmed before it is set.
    case FontPart::Name: f.setFamily(toQt(vb::trim(text))); return store();
    case FontPart::Size:
      return withNumber(text, [&](double size) {
        // Sizes must be above 0 and at most 2048 points.
        if (size <= 0 || size > 2048) return fail(errors::invalidValue());
        f.setPointSizeF(size);
        return store();
      });
    case FontPart::Bold: return withTruth(text, [&](bool on) { f.setBold(on); return store(); });
    case FontPart::Italic: return withTruth(text, [&](bool on) { f.setItalic(on); return store(); });
    case FontPart::Underline: return withTruth(text, [&](bool on) { f.setUnderline(on); return store(); });
    case FontPart::Strikethru: return withTruth(text, [&](bool on) { f.setStrikeOut(on); return store(); });
  }
  // Reached only for a FontPart that none of the cases above handles.
  return notHere();
}

// ---- values and lists -------------------------------------------------------------------------

Result getValue(QObject& o, std::string& v) {
  // A radio button reads as a truth value. A check box reads as its Qt::CheckState number: 0
  // unchecked, 1 partly checked, 2 checked.
  if (auto* r = qobject_cast<QRadioButton*>(&o)) v = script::booleanText(r->isChecked());
  else if (auto* c = qobject_cast<QCheckBox*>(&o)) v = std::to_string(static_cast<int>(c->checkState()));
  else if (auto* s = qobject_cast<QAbstractSlider*>(&o)) v = std::to_string(s->value());
  else if (auto* p = qobject_cast<QProgressBar*>(&o)) v = std::to_string(p->value());
  else return notHere();
  return done();
}

template <typename Control>
Result setInRange(Control* c, const std::string& text) {
  return withWhole(text, [c](long long n) {
    // A value outside the control's minimum to maximum is refused with invalidValue rather than
    // clamped.
    if (n < c->minimum() || n > c->maximum()) return fail(errors::invalidValue());
    c->setValue(static_cast<int>(n));
    return done();
  });
}

Result setValue(QObject& o, const std::string& text) {
  if (auto* r = qobject_cast<QRadioButton*>(&o))
    return withTruth(text, [r](bool on) {
      // An option button of a group can be switched off only with the group's rule set aside.
      const bool exclusive = r->autoExclusive();
      // Qt will not uncheck the checked button of an exclusive group; the previous exclusive
      // setting is restored afterwards so that later clicks keep the group's rule.
      if (!on) r->setAutoExclusive(false);
      r->setChecked(on);
      r->setAutoExclusive(exclusive);
      return done();
    });
  if (auto* c = qobject_cast<QCheckBox*>(&o))
    return withWhole(text, [c](long long n) {
      // Only 0 to 2 are accepted; the number is cast straight to Qt::CheckState.
      if (n < 0 || n > 2) return fail(errors::invalidValue());
      if (n == 2) c->setTristate(true);
      c->setCheckState(static_cast<Qt::CheckState>(n));
      return done();
    });
  if (auto* s = qobject_cast<QAbstractSlider*>(&o)) return setInRange(s, text);
  if (auto* p = qobject_cast<QProgressBar*>(&o)) return setInRange(p, text);
  return notHere();
}

enum class Bound { Min, Max, Small, Large };

Result getBound(QObject& o, std::string& v, Bound b) {
  if (auto* s = qobject_cast<QAbstractSlider*>(&o)) {
    // SmallChange and LargeChange map to the single step and page step. A progress bar has only
    // Min and Max; its other bounds do not apply.
    const int n = b == Bound::Min ? s->minimum() : b == Bound::Max ? s->maximum() : b == Bound::Small ? s->singleStep() : s->pageStep();
    v = std::to_string(n);
  } else if (auto* p = qobject_cast<QProgressBar*>(&o); p && (b == Bound::Min || b == Bound::Max)) {
    v = std::to_string(b == Bound::Min ? p->minimum() : p->maximum());
  } else {
    return notHere();
  }
  return done();
}

Result setBound(QObject& o, const std::string& text, Bound b) {
  if (auto* s = qobject_cast<QAbstractSlider*>(&o))
    return withWhole(text, [s, b](long long n) {
      const int i = static_cast<int>(n);
      // Step sizes below 1 give invalidValue. Min and Max are not checked here; Qt adjusts the
      // other bound to keep the range valid.
      if ((b == Bound::Small || b == Bound::Large) && i < 1) return fail(errors::invalidValue());
      if (b == Bound::Min) s->setMinimum(i);
      else if (b == Bound::Max) s->setMaximum(i);
      else if (b == Bound::Small) s->setSingleStep(i);
      else s->setPageStep(i);
      return done();
    });
  if (auto* p = qobject_cast<QProgressBar*>(&o); p && (b == Bound::Min || b == Bound::Max))
    return withWhole(text, [p, b](long long n) {
      if (b == Bound::Min) p->setMinimum(static_cast<int>(n));
      else p->setMaximum(static_cast<int>(n));
      return done();
    });
  return notHere();
}

Result getListIndex(QObject& o, std::string& v) {
  if (auto* c = qobject_cast<QComboBox*>(&o)) v = std::to_string(c->currentIndex());
  else if (auto* l = qobject_cast<QListWidget*>(&o)) v = std::to_string(l->currentRow());
  else return notHere();
  return done();
}

Result setListIndex(QObject& o, const std::string& text) {
  auto* c = qobject_cast<QComboBox*>(&o);
  auto* l = qobject_cast<QListWidget*>(&o);
  if (!c && !l) return notHere();
  return withWhole(text, [c, l](long long n) {
    // -1 is accepted and means no selection. With three items, -1 to 2 are valid and 3 gives
    // invalidValue.
    if (n < -1 || n >= (c ? c->count() : l->count())) return fail(errors::invalidValue());
    if (c) c->setCurrentIndex(static_cast<int>(n));
    else l->setCurrentRow(static_cast<int>(n));
    return done();
  });
}

Result getListCount(QObject& o, std::string& v) {
  if (auto* c = qobject_cast<QComboBox*>(&o)) v = std::to_string(c->count());
  else if (auto* l = qobject_cast<QListWidget*>(&o)) v = std::to_string(l->count());
  else return notHere();
  return done();
}

Result getLocked(QObject& o, std::string& v) {
  if (auto* e = qobject_cast<QLineEdit*>(&o)) v = script::booleanText(e->isReadOnly());
  else if (auto* p = qobject_cast<QPlainTextEdit*>(&o)) v = script::booleanText(p->isReadOnly());
  else if (auto* t = qobject_cast<QTextEdit*>(&o)) v = script::booleanText(t->isReadOnly());
  else return notHere();
  return done();
}

Result setLocked(QObject& o, const std::string& text) {
  if (auto* e = qobject_cast<QLineEdit*>(&o)) return withTruth(text, [e](bool on) { e->setReadOnly(on); return done(); });
  if (auto* p = qobject_cast<QPlainTextEdit*>(&o)) return withTruth(text, [p](bool on) { p->setReadOnly(on); return done(); });
  if (auto* t = qobject_cast<QTextEdit*>(&o)) return withTruth(text, [t](bool on) { t->setReadOnly(on); return done(); });
  return notHere();
}

Result getInterval(QObject& o, std::string& v) {
  auto* t = qobject_cast<QTimer*>(&o);
  if (!t) return notHere();
  v = std::to_string(event_timers::interval(*t));
  return done();
}

Result setInterval(QObject& o, const std::string& text) {
  auto* t = qobject_cast<QTimer*>(&o);
  if (!t) return notHere();
  return withWhole(text, [t](long long ms) {
    // Intervals are milliseconds from 0 to event_timers::kMaxInterval.
    if (ms < 0 || ms > event_timers::kMaxInterval) return fail(errors::invalidValue());
    event_timers::setInterval(*t, static_cast<int>(ms));
    return done();
  });
}

// ---- the table ---------------------------------------------------------------------------------

struct Handler {
  // Lower case, because lookups compare it with the script's name after vb::lcase.
  std::string_view name;  // lower case
  std::function<Result(QObject&, std::string&)> get;
  std::function<Result(QObject&, const std::string&)> set;  // empty: read-only
};

const std::vector<Handler>& handlers() {
  using namespace std::placeholders;
  // Built once on first use. std::bind fixes each entry's side, part or bound, so every entry fits
  // the two-parameter function types.
  static const std::vector<Handler> table = {
      {"caption", getCaption, setCaption},
      {"text", getText, setText},
      {"visible", getVisible, setVisible},
      {"enabled", getEnabled, setEnabled},
      {"left", std::bind(getGeometry, _1, _2, Side::Left), std::bind(setGeometry, _1, _2, Side::Left)},
      {"top", std::bind(getGeometry, _1, _2, Side::Top), std::bind(setGeometry, _1, _2, Side::Top)},
      {"width", std::bind(getGeometry, _1, _2, Side::Width), std::bind(setGeometry, _1, _2, Side::Width)},
      {"height", std::bind(getGeometry, _1, _2, Side::Height), std::bind(setGeometry, _1, _2, Side::Height)},
      {"forecolor", std::bind(getColour, _1, _2, false), std::bind(setColour, _1, _2, false)},
      {"backcolor", std::bind(getColour, _1, _2, true), std::bind(setColour, _1, _2, true)},
      {"fontname", std::bind(getFont, _1, _2, FontPart::Name), std::bind(setFont, _1, _2, FontPart::Name)},
      {"fontsize", std::bind(getFont, _1, _2, FontPart::Size), std::bind(setFont, _1, _2, FontPart::Size)},
      {"fontbold", std::bind(getFont, _1, _2, FontPart::Bold), std::bind(setFont, _1, _2, FontPart::Bold)},
      {"fontitalic", std::bind(getFont, _1, _2, FontPart::Italic), std::bind(setFont, _1, _2, FontPart::Italic)},
      {"fontunderline", std::bind(getFont, _1, _2, FontPart::Underline), std::bind(setFont, _1, _2, FontPart::Underline)},
      {"fontstrikethru", std::bind(getFont, _1, _2, FontPart::Strikethru), std::bind(setFont, _1, _2, FontPart::Strikethru)},
      {"tooltiptext",
       [](QObject& o, std::string& v) {
         auto* w = qobject_cast<QWidget*>(&o);
         if (!w) return notHere();
         v = fromQt(w->toolTip());
         return done();
       },
       [](QObject& o, const std::string& text) {
         auto* w = qobject_cast<QWidget*>(&o);
         if (!w) return notHere();
         w->setToolTip(toQt(text));
         return done();
       }},
      {"tag",
       [](QObject& o, std::string& v) {
         // Tag lives in a dynamic property on any QObject; an object that was never given one
         // reads as empty text.
         v = fromQt(o.property("Tag").toString());
         return done();
       },
       [](QObject& o, const std::string& text) {
         o.setProperty("Tag", toQt(text));
         return done();
       }},
      {"value", getValue, setValue},
      {"min", std::bind(getBound, _1, _2, Bound::Min), std::bind(setBound, _1, _2, Bound::Min)},
      {"max", std::bind(getBound, _1, _2, Bound::Max), std::bind(setBound, _1, _2, Bound::Max)},
      {"smallchange", std::bind(getBound, _1, _2, Bound::Small), std::bind(setBound, _1, _2, Bound::Small)},
      {"largechange", std::bind(getBound, _1, _2, Bound::Large), std::bind(setBound, _1, _2, Bound::Large)},
      {"interval", getInterval, setInterval},
      {"listindex", getListIndex, setListIndex},
      {"listcount", getListCount, nullptr},
      {"locked", getLocked, setLocked},
      {"name",
       [](QObject& o, std::string& v) {
         v = fromQt(o.objectName());
         return done();
       },
       nullptr},
      {"index",
       [](QObject& o, std::string& v) {
         const QVariant index = o.property("index");
         // Only objects that carry an "index" dynamic property have an Index. Any other object
         // fails with notAnArray, which still counts as applying.
         if (!index.isValid()) return fail(errors::notAnArray());
         v = std::to_string(index.toInt());
         return done();
       },
       nullptr},
  };
  return table;
}

// ---- properties the objects declare ------------------------------------------------------------

// The declared property of that name (any case); with ownOnly, only one declared by the
// program's own classes, not by Qt's.
std::optional<QMetaProperty> declaredProperty(const QObject& o, const std::string& name, bool ownOnly) {
  const QMetaObject* mo = o.metaObject();
  const QString wanted = toQt(name);
  // Searching from the highest index finds the most-derived class's property of that name first.
  for (int i = mo->propertyCount() - 1; i >= 0; --i) {
    const QMetaProperty p = mo->property(i);
    if (QString::compare(QLatin1String(p.name()), wanted, Qt::CaseInsensitive) != 0) continue;
    if (ownOnly) {
      const QMetaObject* owner = mo;
      while (owner && i < owner->propertyOffset()) owner = owner->superClass();
      if (!owner || owner->className()[0] == 'Q') continue;
    }
    return p;
  }
  return std::nullopt;
}

bool isWholeType(int id) {
  switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      return true;
    default: return false;
  }
}

std::optional<PropertyError> readDeclared(const QObject& o, const QMetaProperty& p, std::string& v) {
  const QVariant value = p.read(&o);
  const int id = value.metaType().id();
  // Every whole or floating type is read as a double and written as number text, and colours as
  // colour numbers. Anything convertible to a string is returned as text; other values give
  // typeMismatch.
  if (id == QMetaType::Bool) v = script::booleanText(value.toBool());
  else if (isWholeType(id) || id == QMetaType::Double || id == QMetaType::Float) v = number(value.toDouble());
  else if (id == QMetaType::QColor) v = colourText(value.value<QColor>());
  else if (value.canConvert<QString>()) v = fromQt(value.toString());
  else return errors::typeMismatch();
  return std::nullopt;
}

std::optional<PropertyError> writeDeclared(QObject& o, const QMetaProperty& p, const std::string& text) {
  // A read-only property is refused before the text is parsed.
  if (!p.isWritable()) return errors::readOnly();
  const int id = p.metaType().id();
  QVariant value;
  if (id == QMetaType::Bool) {
    const auto b = script::truthValue(text);
    if (const auto* e = std::get_if<PropertyError>(&b)) return *e;
    value = std::get<bool>(b);
  } else if (isWholeType(id)) {
    const auto n = script::wholeValue(text);
    if (const auto* e = std::get_if<PropertyError>(&n)) return *e;
    value = std::get<long long>(n);
  } else if (id == QMetaType::Double || id == QMetaType::Float) {
    const auto n = script::numberValue(text);
    if (const auto* e = std::get_if<PropertyError>(&n)) return *e;
    value = std::get<double>(n);
  } else if (id == QMetaType::QColor) {
    const auto c = colourOf(text);
    if (const auto* e = std::get_if<PropertyError>(&c)) return *e;
    value = std::get<QColor>(c);
  } else {
    value = toQt(text);
  }
  // convert narrows the parsed value to the property's exact type. A failed write, for example
  // when the property refuses the value, gives invalidValue.
  if (!value.convert(p.metaType())) return errors::typeMismatch();
  if (!p.write(&o, value)) return errors::invalidValue();
  return std::nullopt;
}

}  // namespace

std::optional<PropertyError> setControlProperty(QObject& object, const std::string& name, const std::string& value) {
  // A property declared by the program's own classes wins over a table handler of the same name.
  if (const auto own = declaredProperty(object, name, true)) return writeDeclared(object, *own, value);
  const std::string lowered = vb::lcase(name);
  for (const Handler& h : handlers()) {
    if (h.name != lowered) continue;
    // For a read-only entry the getter is run only as a probe. If it applies, the write is
    // refused; if it does not, the search goes on to the declared properties. The probed value is
    // discarded.
    if (!h.set) {
      std::string ignored;
      if (h.get(object, ignored).applies) return errors::readOnly();
      break;
    }
    const Result r = h.set(object, value);
    // Each name occurs once in the table, so a handler that does not apply ends the table search.
    if (r.applies) return r.error;
    break;
  }
  // Last comes any declared property, Qt's included, for names the table does not cover or whose
  // handler did not fit.
  if (const auto any = declaredProperty(object, name, false)) return writeDeclared(object, *any, value);
  return errors::unsupported();
}

std::optional<PropertyError> getControlProperty(QObject& object, const std::string& name, std::string& value) {
  if (const auto own = declaredProperty(object, name, true)) return readDeclared(object, *own, value);
  const std::string lowered = vb::lcase(name);
  for (const Handler& h : handlers()) {
    if (h.name != lowered) continue;
    // Only a handler that applies decides the result; otherwise the search goes on to the declared
    // properties.
    const Result r = h.get(object, value);
    if (r.applies) return r.error;
    break;
  }
  if (const auto any = declaredProperty(object, name, false)) return readDeclared(object, *any, value);
  return errors::unsupported();
}

}  // namespace quiz::ui
