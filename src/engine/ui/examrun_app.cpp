#include "engine/ui/examrun_app.h"

#include <memory>

#include "common/test_data.h"
#include "engine/startup.h"
#include "engine/ui/frm_get_test_path.h"
#include "ui/replay_driver.h"

namespace quiz::ui {

void runExamrun(AppContext& context) {
  QtTestLocator locator(true);
  const StartupState state = runStartup(context.options.commandLine, StartupOptions{}, context.prompts,
                                        context.platform, locator, programVersion("examrun"));
  // The store lives as long as the program.
  static std::unique_ptr<TestData> data;
  data = std::make_unique<TestData>(context.prompts, context.platform);
  data->setFolders(state.testFolder, state.sourceFolder);
  data->readHeader(state.testFolder);
  // A failed replay leaves the folder as it was.
  ReplayDriver::instance().setAbortHook([] { data->restoreBank(); });
  // A sitting that was interrupted left the bank in OrigQ.dat: it is put back before anything else.
  data->recoverInterruptedSitting();
  data->endOfSessionRestore();
}

}  // namespace quiz::ui
