/*
 * Entry point: passes the arguments, program name, argument pattern and runFlash to runProgram.
 */
#include "flash/ui/flash_app.h"

int main(int argc, char** argv) {
  return quiz::ui::runProgram(argc, argv, "flash", "[TEST_FOLDER/]", quiz::ui::runFlash);
}
