#pragma once
// Where the reports meet the test's script: the onshowreport block with its "reporttext" line, the
// "defaultresponse off" line of the score window's resize block and of onprintquestion, and
// the finished summary report that $SCOREREPORT.SUMMARY.TEXT reads. The script engine installs
// its hooks; until then the blocks do nothing.
#include <string>

namespace quiz::results {

class ReportScriptHooks {
 public:
  virtual ~ReportScriptHooks() = default;
  // Runs onshowreport; the custom report text its "reporttext" line set ("" when none).
  virtual std::string runShowReport() { return {}; }
  // After the window's scorereport_resize block or the onprintquestion block has run (through
  // the window blocks and the session's block runner): whether it said "defaultresponse off".
  virtual bool defaultResponseSuppressed() { return false; }
};

// The program's hooks (never null: a do-nothing set until the script engine installs its own).
ReportScriptHooks& reportScriptHooks();
void setReportScriptHooks(ReportScriptHooks* hooks);

// The last finished summary report, for $SCOREREPORT.SUMMARY.TEXT (the reader trims it).
const std::string& summaryReportText();
void setSummaryReportText(const std::string& text);

}  // namespace quiz::results
