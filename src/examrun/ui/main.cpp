#include <QCoreApplication>

#include "examrun/ui/examrun_app.h"

int main(int argc, char** argv) {
  // The web page module, loaded later, shares the program's OpenGL contexts; this costs nothing
  // when no page is shown.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return quiz::ui::runProgram(argc, argv, "examrun", "[TEST_FOLDER/ [/source SOURCE_FOLDER/]]", quiz::ui::runExamrun);
}
