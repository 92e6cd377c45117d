#include "results/report_hooks.h"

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
void setSummaryReportText(std::string text) { summaryText() = std::move(text); }

}  // namespace quiz::results
