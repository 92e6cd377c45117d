// One process's first browser window: writes a local form page to a temporary folder, opens the
// browser window on it, with the web page module ("web") or the HTML label ("label"), and waits
// until the page has loaded and the window is shown. Prints the nanoseconds from the window's
// making (the module's loading and the web engine's start included) to that point.
//   browser_bench_window web|label
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "examrun/ui/frm_browser.h"
#include "examrun/ui/web_page_view.h"

namespace {

const char* kFormPage = R"(<html><head><title>Registration</title></head><body>
<h1>Registration</h1>
<p>Fill in the form and send it. The answers go to the test's script as the form store.</p>
<form method="post" action="answer.htm">
<p>Name <input type="text" name="name" value=""></p>
<p>City <select name="city"><option>Paris</option><option>Rome</option><option>Madrid</option></select></p>
<p><input type="radio" name="size" value="small" checked> small <input type="radio" name="size" value="large"> large</p>
<p><input type="checkbox" name="agree"> I agree</p>
<p><textarea name="notes" rows="4" cols="40"></textarea></p>
<p><input type="submit" name="go" value="Send"></p>
</form>
<p>Read <a href="help.htm">the help page</a> first.</p>
</body></html>)";

}  // namespace

int main(int argc, char** argv) {
  const bool web = argc == 2 && std::strcmp(argv[1], "web") == 0;
  if (argc != 2 || (!web && std::strcmp(argv[1], "label") != 0)) {
    std::fprintf(stderr, "usage: browser_bench_window web|label\n");
    return 2;
  }
  // As examrun does: the web engine draws with contexts shared from the start.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  const std::string page = folder.filePath("form.htm").toStdString();
  std::ofstream(page, std::ios::binary) << kFormPage;

  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<quiz::ui::WebPageView> view = web ? quiz::ui::makeWebPageView(nullptr) : nullptr;
  if (web && !view) {
    std::fprintf(stderr, "the web page module cannot be loaded\n");
    return 1;
  }
  quiz::ui::frmBrowser window(nullptr, std::move(view));
  window.setLocalFolder(folder.path().toStdString() + "/");
  bool complete = false;
  window.setDocumentComplete([&complete](const std::string&) { complete = true; });
  if (!window.loadPage(page)) {
    std::fprintf(stderr, "the page cannot be loaded\n");
    return 1;
  }
  window.show();
  if (!quiz::ui::waitUntil([&complete] { return complete; }, quiz::ui::kPageWaitMs)) {
    std::fprintf(stderr, "the page did not arrive\n");
    return 1;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
  return 0;
}
