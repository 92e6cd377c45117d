/*
 * Decides which window a dialog stands over, and sets the desktop hints of the program's windows.
 * The working window and the per-dialog requested owners live in function-local statics.
 * dialogOwnerFor walks a fixed order of candidates, standOver ties the dialog's native window to
 * the chosen one, and runDialog does that before the modal loop and raises the owner after it.
 */
#include "common/ui/window_stack.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QWindow>

#include "common/ui/dialog_settings.h"

#ifdef QUIZ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace quiz::ui {

namespace {

// Built on first use; the QPointer reads null once the window is destroyed.
QPointer<QWidget>& working() {
  static QPointer<QWidget> window;
  return window;
}

QHash<const QWidget*, QPointer<QWidget>>& requestedOwners() {
  static QHash<const QWidget*, QPointer<QWidget>> owners;
  return owners;
}

bool usable(const QWidget* w, const QWidget* dialog) { return w && w != dialog && w->isVisible(); }

#ifdef QUIZ_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  // A failed request gives a null reply, read as XCB_ATOM_NONE; a reply is released with free, as
  // xcb replies are.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The window manager reads _NET_WM_STATE when the window is mapped; Qt adds its own states to
// what it finds there.
void addSkipStates(QWidget* window) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skip[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                             internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE) return;
  // Append mode adds the two atoms to any states already listed instead of replacing them: format
  // 32, two items.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()), state,
                      XCB_ATOM_ATOM, 32, 2, skip);
  xcb_flush(connection);
}
#else
void addSkipStates(QWidget*) {}
#endif

class WindowDefaults : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter sits on the whole application, but only top-level plain windows and dialogs are
    // changed when shown.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
        if (w->windowTitle().isEmpty()) w->setWindowTitle(QString::fromStdString(fallbackWindowTitle()));
        if (w->windowRole().isEmpty() && !w->objectName().isEmpty()) w->setWindowRole(w->objectName());
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void installWindowDefaults() {
  static WindowDefaults* defaults = nullptr;
  // Installs once; later calls, or a call before the QApplication exists, do nothing.
  if (defaults || !qApp) return;
  defaults = new WindowDefaults(qApp);
  qApp->installEventFilter(defaults);
}

void setWorkingWindow(QWidget* window) { working() = window; }
QWidget* workingWindow() { return working().data(); }

QWidget* dialogOwnerFor(const QWidget* dialog, QWidget* requested) {
  // Order of choice: an open modal widget; else the requested window unless it is the backdrop;
  // else the working window; else the backdrop; else the requested window, even hidden or null,
  // unless it is the dialog.
  if (QWidget* modal = QApplication::activeModalWidget(); usable(modal, dialog)) return modal;
  // The backdrop as the named owner means "the program's": the window the student works in.
  QWidget* backdrop = dialogSettings().owner.data();
  if (requested) requested = requested->window();
  if (requested != backdrop && usable(requested, dialog)) return requested;
  if (QWidget* w = workingWindow(); usable(w, dialog)) return w;
  if (usable(backdrop, dialog)) return backdrop;
  return requested != dialog ? requested : nullptr;
}

void setRequestedOwner(const QWidget* dialog, QWidget* owner) {
  if (owner) requestedOwners().insert(dialog, owner);
  else requestedOwners().remove(dialog);
}

QWidget* standOver(QDialog& dialog) {
  QWidget* requested = requestedOwners().value(&dialog).data();
  if (!requested) requested = dialog.parentWidget();
  QWidget* owner = dialogOwnerFor(&dialog, requested);
  if (owner) {
    // winId() creates the native windows of both sides, so windowHandle() is non-null before the
    // transient parent is set.
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle()) {
      owner->winId();
      handle->setTransientParent(owner->windowHandle());
    }
  }
  return owner;
}

int runDialog(QDialog& dialog) {
  // A QPointer, because the owner may be destroyed during the modal loop; bringBack then gets null
  // and does nothing.
  QPointer<QWidget> owner = standOver(dialog);
  // Dropped before exec, so the request covers this one showing only.
  requestedOwners().remove(&dialog);
  const int result = dialog.exec();
  bringBack(owner);
  return result;
}

void bringBack(QWidget* window) {
  if (!window || !window->isVisible()) return;
  window->raise();
  window->activateWindow();
}

void makeBackdrop(QWidget* window) {
  window->setWindowFlag(Qt::WindowStaysOnBottomHint, true);
  window->setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
  if (QGuiApplication::platformName() == "xcb") addSkipStates(window);
}

}  // namespace quiz::ui
