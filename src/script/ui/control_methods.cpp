/*
 * Runs a method that a script names on a Qt object, searching three tiers in turn. The first tier
 * is a public slot or invokable method declared by the program's own classes, meaning classes
 * whose names do not start with 'Q'. The second is a fixed set of common methods written out by
 * hand. The third is any public method, Qt's included. callDeclared finds a method by
 * case-insensitive name and argument count, and invoke converts each text argument to that
 * parameter's type before calling. The result is a wrong-arguments error if nothing ran but some
 * name matched with another count, and unsupported otherwise.
 */
#include "script/ui/control_methods.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <array>

#include "common/vbtext.h"
#include "script/property_values.h"
#include "common/ui/qt_text.h"
#include "common/units.h"

namespace quiz::ui {

namespace {

using script::PropertyError;
using Outcome = std::optional<PropertyError>;
namespace errors = script::property_errors;
using Arguments = std::vector<std::string>;


// ---- methods the objects declare ---------------------------------------------------------------

bool declaredByQt(const QMetaObject* mo, int index) {
  while (mo && index < mo->methodOffset()) mo = mo->superClass();
  // Walks up the superclasses to the one whose method range holds the index; the method counts as
  // Qt's when that class's name starts with 'Q', or when no such class is found.
  return !mo || mo->className()[0] == 'Q';
}

// Converts the texts to the method's parameter kinds and calls it.
Outcome invoke(QObject& o, const QMetaMethod& m, const Arguments& args) {
  // QMetaMethod::invoke takes ten generic arguments, and unused slots stay empty. values keeps
  // each converted QVariant alive, because generic[i] holds only a pointer to its data.
  std::array<QVariant, 10> values;
  std::array<QGenericArgument, 10> generic{};
  for (size_t i = 0; i < args.size(); ++i) {
    const QMetaType type = m.parameterMetaType(static_cast<int>(i));
    const int id = type.id();
    QVariant v;
    // A parsing error returns at once, before the method is called with any argument.
    if (id == QMetaType::Bool) {
      const auto b = script::truthValue(args[i]);
      if (const auto* e = std::get_if<PropertyError>(&b)) return *e;
      v = std::get<bool>(b);
    } else if (id == QMetaType::Double || id == QMetaType::Float) {
      const auto n = script::numberValue(args[i]);
      if (const auto* e = std::get_if<PropertyError>(&n)) return *e;
      v = std::get<double>(n);
    } else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Short) {
      const auto n = script::wholeValue(args[i]);
      if (const auto* e = std::get_if<PropertyError>(&n)) return *e;
      v = std::get<long long>(n);
    } else {
      v = qs(args[i]);
    }
    // A value that cannot become the parameter's exact type gives typeMismatch.
    if (!v.convert(type)) return errors::typeMismatch();
    values[i] = v;
    generic[i] = QGenericArgument(type.name(), values[i].constData());
  }
  // DirectConnection runs the method now, in this thread, so its failure is known here and becomes
  // invalidCall.
  if (!m.invoke(&o, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3], generic[4], generic[5],
                generic[6], generic[7], generic[8], generic[9]))
    return errors::invalidCall();
  return std::nullopt;
}

// No: no method has that name. OtherCount: the name matched but the argument count never did.
// Called: a method ran, and its result is in outcome.
enum class Found { No, OtherCount, Called };

// A public slot or invokable method of that name and argument count; ownOnly: one the program's
// own classes declare. Qt's deleteLater is never reachable: a script must not destroy a window.
Found callDeclared(QObject& o, const std::string& name, const Arguments& args, bool ownOnly, Outcome& outcome) {
  const QMetaObject* mo = o.metaObject();
  const QString wanted = qs(name);
  // deleteLater is refused by name in any case, so neither search can reach it.
  if (wanted.compare("deletelater", Qt::CaseInsensitive) == 0) return Found::No;
  Found found = Found::No;
  // Searching from the highest index visits the most-derived class first, so a subclass's method
  // of that name is chosen before a base's.
  for (int i = mo->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod m = mo->method(i);
    if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal ||
        m.methodType() == QMetaMethod::Constructor)
      continue;
    if (QString::compare(QLatin1String(m.name()), wanted, Qt::CaseInsensitive) != 0) continue;
    if (ownOnly && declaredByQt(mo, i)) continue;
    // The search keeps going after a count mismatch, because an overload with the right count may
    // follow.
    if (m.parameterCount() != static_cast<int>(args.size())) {
      found = Found::OtherCount;
      continue;
    }
    outcome = invoke(o, m, args);
    return Found::Called;
  }
  return found;
}

// ---- the common methods ------------------------------------------------------------------------

std::optional<int> wholeArgument(const std::string& text, Outcome& error) {
  const auto n = script::wholeValue(text);
  if (const auto* e = std::get_if<PropertyError>(&n)) {
    error = *e;
    return std::nullopt;
  }
  // The parsed long long is cast to int for the Qt calls below.
  return static_cast<int>(std::get<long long>(n));
}

int pixels(int twips) { return static_cast<int>(units::twipsToPixelsHalfEven(twips)); }

// nullopt: no common method of that name fits the object.
std::optional<Outcome> callCommon(QObject& o, const std::string& lowered, const Arguments& args) {
  // Each cast is null when the object is not of that kind. A name with no fitting branch returns
  // nullopt, so the caller goes on to the declared methods.
  auto* w = qobject_cast<QWidget*>(&o);
  auto* combo = qobject_cast<QComboBox*>(&o);
  auto* list = qobject_cast<QListWidget*>(&o);
  const size_t n = args.size();
  // Returning the Outcome from count makes the method apply with a wrongArguments error.
  auto count = [n](size_t low, size_t high) -> Outcome {
    if (n < low || n > high) return errors::wrongArguments();
    return std::nullopt;
  };
  if (w && lowered == "setfocus") {
    if (auto e = count(0, 0)) return e;
    // Focus is refused with invalidCall on a hidden or disabled widget. A window is activated
    // first so that it can take the focus.
    if (!w->isVisible() || !w->isEnabled()) return Outcome(errors::invalidCall());
    if (w->isWindow()) w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    return Outcome();
  }
  if (w && lowered == "refresh") {
    if (auto e = count(0, 0)) return e;
    w->repaint();
    return Outcome();
  }
  if (w && (lowered == "show" || lowered == "hide")) {
    // Show accepts up to two arguments and does not use them; Hide accepts none.
    if (auto e = count(0, lowered == "show" ? 2 : 0)) return e;
    w->setVisible(lowered == "show");
    if (lowered == "show" && w->isWindow()) w->raise();
    return Outcome();
  }
  if (lowered == "clear") {
    if (auto e = count(0, 0)) return e;
    if (combo) combo->clear();
    else if (list) list->clear();
    else if (auto* line = qobject_cast<QLineEdit*>(&o)) line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&o)) plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(&o)) rich->clear();
    else return std::nullopt;
    return Outcome();
  }
  if ((combo || list) && lowered == "additem") {
    if (auto e = count(1, 2)) return e;
    const int size = combo ? combo->count() : list->count();
    // Without an index the item is appended. With three items, index 3 appends and index 4 gives
    // invalidCall.
    int at = size;
    Outcome error;
    if (n == 2) {
      const auto index = wholeArgument(args[1], error);
      if (!index) return error;
      if (*index < 0 || *index > size) return Outcome(errors::invalidCall());
      at = *index;
    }
    if (combo) combo->insertItem(at, qs(args[0]));
    else list->insertItem(at, qs(args[0]));
    return Outcome();
  }
  if ((combo || list) && lowered == "removeitem") {
    if (auto e = count(1, 1)) return e;
    Outcome error;
    const auto index = wholeArgument(args[0], error);
    if (!index) return error;
    if (*index < 0 || *index >= (combo ? combo->count() : list->count())) return Outcome(errors::invalidCall());
    if (combo) combo->removeItem(*index);
    else delete list->takeItem(*index);
    return Outcome();
  }
  if (w && lowered == "move") {
    if (auto e = count(1, 4)) return e;
    // Starting from the current geometry in twips lets omitted arguments keep their values. For
    // example, Move 1440 changes only the left edge.
    std::array<int, 4> twips = {w->x(), w->y(), w->width(), w->height()};
    for (int& t : twips) t = units::pixelsToTwips(t);
    for (size_t i = 0; i < n; ++i) {
      Outcome error;
      const auto value = wholeArgument(args[i], error);
      if (!value) return error;
      twips[i] = *value;
    }
    // Negative width or height gives invalidValue; left and top may be negative.
    if (twips[2] < 0 || twips[3] < 0) return Outcome(errors::invalidValue());
    w->setGeometry(pixels(twips[0]), pixels(twips[1]), pixels(twips[2]), pixels(twips[3]));
    return Outcome();
  }
  if (w && lowered == "zorder") {
    if (auto e = count(0, 1)) return e;
    int position = 0;
    if (n == 1) {
      Outcome error;
      const auto value = wholeArgument(args[0], error);
      if (!value) return error;
      position = *value;
    }
    // 0, or no argument, raises the widget; any other number lowers it.
    if (position == 0) w->raise();
    else w->lower();
    return Outcome();
  }
  return std::nullopt;
}

}  // namespace

std::optional<PropertyError> callControlMethod(QObject& object, const std::string& name, const Arguments& arguments) {
  Outcome outcome;
  // A method the program's own classes declare, such as a Refresh, wins over the common method of
  // that name.
  const Found own = callDeclared(object, name, arguments, true, outcome);
  if (own == Found::Called) return outcome;
  if (const auto common = callCommon(object, vb::lcase(name), arguments)) return *common;
  const Found any = callDeclared(object, name, arguments, false, outcome);
  if (any == Found::Called) return outcome;
  // A name matched with another argument count is reported as wrong arguments rather than
  // unsupported.
  if (own == Found::OtherCount || any == Found::OtherCount) return errors::wrongArguments();
  return errors::unsupported();
}

}  // namespace quiz::ui
