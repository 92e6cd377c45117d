#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <iostream>
#include <unistd.h>

#include "common/ui/optional_module.h"
#include "examrun/ui/web_page_view.h"

namespace quiz::ui {

namespace {

// The web engine's sandbox cannot start for the superuser, and the engine then ends the whole
// program. It stays on: as root the pages are shown without the web engine, unless whoever started
// the program switched the sandbox off themselves (as the tests do).
bool sandboxCanStart() {
  if (geteuid() != 0) return true;
  return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

// The module's create function, looked for once; why it is missing is told once.
CreateWebPageView moduleCreate() {
  static const CreateWebPageView create = []() -> CreateWebPageView {
    if (!sandboxCanStart()) {
      std::cerr << "examrun: the web engine's sandbox cannot run for the superuser; pages are shown without it\n";
      return nullptr;
    }
    std::string error;
    auto f = reinterpret_cast<CreateWebPageView>(moduleEntry(kWebViewModule, kCreateWebPageView, &error));
    // A build without Qt WebEngine has no module: nothing to tell.
    if (!f && error.find("was not found") == std::string::npos)
      std::cerr << "examrun: the web page module cannot be loaded (" << error << "); pages are shown without it\n";
    return f;
  }();
  return create;
}

}  // namespace

std::unique_ptr<WebPageView> makeWebPageView(QWidget* parent) {
  const CreateWebPageView create = moduleCreate();
  return create ? std::unique_ptr<WebPageView>(create(parent)) : nullptr;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

std::string pageDidNotLoad() { return "the page did not load within " + std::to_string(kPageWaitMs / 1000) + " seconds"; }

}  // namespace quiz::ui
