#include "script/ui/property_access.h"

#include <QApplication>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include "script/ui/control_methods.h"
#include "script/ui/control_properties.h"
#include "common/ui/deferred_text_view.h"
#include "common/ui/qt_text.h"

namespace quiz::ui {

namespace errors = script::property_errors;
using script::PropertyError;

QWidget* findOpenWindow(const QString& objectName) {
  QWidget* hidden = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != objectName) continue;
    if (w->isVisible()) return w;
    if (!hidden) hidden = w;
  }
  return hidden;
}

namespace {

// Whether an object is part of this window, not of a window it owns (a dialog opened over it is
// its child too).
bool partOf(const QObject* o, const QWidget& window) {
  for (; o; o = o->parent())
    if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window() == &window;
  return false;
}

}  // namespace

std::variant<QObject*, PropertyError> findControl(QWidget& window, const std::string& name, int index) {
  const QString wanted = qs(name);
  std::vector<QObject*> named;
  for (QObject* o : window.findChildren<QObject*>())
    if (o->objectName().compare(wanted, Qt::CaseInsensitive) == 0 && partOf(o, window)) named.push_back(o);
  if (named.empty()) return errors::noControl(name);
  auto isElement = [](const QObject* o) { return o->property("index").isValid(); };
  if (index >= 0) {
    bool array = false;
    for (QObject* o : named) {
      if (!isElement(o)) continue;
      array = true;
      if (o->property("index").toInt() == index) return o;
    }
    return array ? errors::noArrayElement(index) : errors::notAnArray();
  }
  for (QObject* o : named)
    if (!isElement(o)) return o;
  // A lone control that carries an index is still reachable by its name; a whole array has no
  // properties of its own.
  if (named.size() == 1) return named.front();
  return errors::unsupported();
}

// The window or control a target names, or the error.
std::variant<QObject*, PropertyError> QtPropertyWindows::resolve(const script::PropertyTarget& target) const {
  const QString name = qs(target.window);
  QWidget* window = findOpenWindow(name);
  if (!window && maker_ && !name.isEmpty()) window = maker_(name);
  if (!window) return errors::noWindow();
  if (target.control.empty()) return static_cast<QObject*>(window);
  auto control = findControl(*window, target.control, target.index);
  // A text the control has not put in place yet is there for what the script does with it.
  if (QObject* const* found = std::get_if<QObject*>(&control)) settleDeferredText(**found);
  return control;
}

std::optional<PropertyError> QtPropertyWindows::set(const script::PropertyTarget& target, const std::string& value) {
  const auto object = resolve(target);
  if (const auto* e = std::get_if<PropertyError>(&object)) return *e;
  return setControlProperty(*std::get<QObject*>(object), target.member, value);
}

std::optional<PropertyError> QtPropertyWindows::get(const script::PropertyTarget& target, std::string& value) {
  const auto object = resolve(target);
  if (const auto* e = std::get_if<PropertyError>(&object)) return *e;
  return getControlProperty(*std::get<QObject*>(object), target.member, value);
}

std::optional<PropertyError> QtPropertyWindows::call(const script::PropertyTarget& target,
                                                     const std::vector<std::string>& arguments) {
  const auto object = resolve(target);
  if (const auto* e = std::get_if<PropertyError>(&object)) return *e;
  return callControlMethod(*std::get<QObject*>(object), target.member, arguments);
}

}  // namespace quiz::ui
