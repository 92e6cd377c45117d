/*
 * Runs the launcher program through the common runner.
 */
#include "launcher/ui/launcher_app.h"

int main(int argc, char** argv) {
  return quiz::ui::runProgram(argc, argv, "launcher", "(in the package folder)", quiz::ui::runLauncher);
}
