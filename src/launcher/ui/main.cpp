#include "launcher/ui/launcher_app.h"

int main(int argc, char** argv) { return quiz::ui::runProgram(argc, argv, "launcher", quiz::ui::runLauncher); }
