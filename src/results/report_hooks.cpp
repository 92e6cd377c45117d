#include "results/report_hooks.h"

#include "common/memory_prefault.h"

namespace quiz::results {

namespace {
ReportScriptHooks noHooks;
ReportScriptHooks* installed = &noHooks;
std::string& summaryText() {
  static std::string text;
  return text;
}
}  // namespace

ReportScriptHooks& reportScriptHooks() { return *installed; }
void setReportScriptHooks(ReportScriptHooks* hooks) { installed = hooks ? hooks : &noHooks; }

const std::string& summaryReportText() { return summaryText(); }
void setSummaryReportText(const std::string& text) {
  // A copy of a report of megabytes: its room is mapped at once.
  std::string& kept = summaryText();
  if (&text == &kept) return;  // cleared first, the kept text cannot be its own source
  kept.clear();
  memory::reserveMapped(kept, text.size());
  kept.assign(text);
}

}  // namespace quiz::results
