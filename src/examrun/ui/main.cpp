#include "examrun/ui/examrun_app.h"

int main(int argc, char** argv) {
  return quiz::ui::runProgram(argc, argv, "examrun", "[TEST_FOLDER/ [/source SOURCE_FOLDER/]]", quiz::ui::runExamrun);
}
