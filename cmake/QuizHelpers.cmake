# Shared CMake helpers: layers, warnings, test registration.

# The project's own warnings. They stop the build only with QUIZ_WERROR=ON, which scripts/test
# (and so CI) sets: a plain build by anyone, with any build type and compiler version, compiles.
# GCC 12 reports false overlaps, overflows and uninitialised members inside the standard library's
# string code at -O3 (Release builds), and uninitialised ones inside <regex> in the sanitizer build;
# those stay warnings even then.
function(quiz_warnings target)
  set(werror $<BOOL:${QUIZ_WERROR}>)
  set(gnu_werror $<AND:${werror},$<CXX_COMPILER_ID:GNU>>)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<${werror}:-Werror -Wno-error=deprecated-declarations>
    $<${gnu_werror}:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds>
    $<$<AND:${gnu_werror},$<OR:$<CONFIG:Release,MinSizeRel>,$<BOOL:${SANITIZE}>>>:-Wno-error=maybe-uninitialized>)
endfunction()

# The sanitizer run of scripts/test (an AddressSanitizer/UBSan build in build-asan) builds the
# target sanitized_suite and runs the tests labelled "sanitized": the tests of the Qt-free layers
# (every quiz_gtest whose LIBS are core layers) and the whole replayed sittings, marked with
# SANITIZED or quiz_sanitized. quiz_sanitized(TESTS ctest names... TARGETS programs...) marks
# tests registered by add_test and the programs they run.
function(quiz_sanitized)
  cmake_parse_arguments(ARG "" "" "TESTS;TARGETS" ${ARGN})
  if(ARG_TESTS)
    set_property(TEST ${ARG_TESTS} APPEND PROPERTY LABELS sanitized)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUIZ_SANITIZED_TARGETS ${ARG_TARGETS})
endfunction()

# quiz_gtest(NAME [SANITIZED] SOURCES... LIBS ...): a GoogleTest executable registered with CTest;
# LIBS names the layer under test (which brings the layers below it). SANITIZED puts a test of a
# Qt layer in the sanitizer run too.
function(quiz_gtest name)
  cmake_parse_arguments(ARG "SANITIZED" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  quiz_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quiz_test_support GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_compile_definitions(${name} PRIVATE
    QUIZ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUIZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  list(FILTER ARG_LIBS INCLUDE REGEX "_ui$")
  if(ARG_SANITIZED OR NOT ARG_LIBS)
    list(APPEND properties LABELS sanitized)
    set_property(GLOBAL APPEND PROPERTY QUIZ_SANITIZED_TARGETS ${name})
  endif()
  if(SANITIZE)
    # In the sanitizer build a program's cases run in one process: starting an instrumented
    # process costs more than most cases, and the cases are told apart in its output all the same.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    include(GoogleTest)
    # Parameterised cases are named by their name generators, not by a print of their bytes.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ${properties})
  endif()
endfunction()

# quiz_qttest(NAME SOURCES... LIBS ...): a QtTest executable run offscreen.
function(quiz_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quiz_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quiz_test_support Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUIZ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUIZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quiz_desktop_test(NAME [SCALE N] COMMAND ...): a test run on a fresh X display with a real window
# manager (tests/support/with_desktop.sh: Xvfb and openbox), for what the offscreen platform cannot
# show: window stacking, focus, the window manager's titles and hints. Labelled "desktop".
function(quiz_desktop_test name)
  cmake_parse_arguments(ARG "" "SCALE" "COMMAND" ${ARGN})
  set(scale)
  if(ARG_SCALE)
    set(scale --scale ${ARG_SCALE})
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_desktop.sh ${scale} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS desktop TIMEOUT 120)
endfunction()

# quiz_desktop_qttest(NAME SOURCES... LIBS ...): a QtTest executable run by quiz_desktop_test.
function(quiz_desktop_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quiz_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quiz_test_support Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  quiz_desktop_test(${name} COMMAND $<TARGET_FILE:${name}>)
endfunction()

# quiz_layer(NAME [QT] SOURCES ... [DEPENDS ...]): one static library per layer (or per layer's Qt
# half, with QT). A layer links only the layers it names, so a call into a layer above it fails
# to link in its own test program; the include table in docs/architecture.md is checked by the
# layer test. Core layers join the quizcore aggregate, Qt halves the quizui aggregate.
function(quiz_layer name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  quiz_warnings(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_QT)
    set_property(GLOBAL APPEND PROPERTY QUIZ_UI_LAYERS ${name})
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    set_property(GLOBAL APPEND PROPERTY QUIZ_CORE_LAYERS ${name})
  endif()
endfunction()

# quiz_startup_order(PROGRAM): links a program with its start-up functions first, in the order
# cmake/startup-order.txt gives (scripts/startup-order writes it), so that showing the first window
# maps a third of the program's code instead of nearly all of it. Needs the gold linker and the
# function sections the top CMakeLists.txt turns on; without them the link is as usual.
function(quiz_startup_order program)
  if(QUIZ_LINK_STARTUP_ORDER)
    set(order ${PROJECT_SOURCE_DIR}/cmake/startup-order.txt)
    target_link_options(${program} PRIVATE -fuse-ld=gold "LINKER:--section-ordering-file,${order}")
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${order})
  endif()
endfunction()

# quiz_module(NAME SOURCES ... LIBS ...): a part loaded when first needed (common/ui/optional_module.h),
# built beside the programs and installed in lib/<project>/. It links only what it names (Qt
# libraries), never a layer, so that no layer's state is copied into it.
function(quiz_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  quiz_warnings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Every shared object names the C library it runs on, even one that calls nothing of it directly.
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--no-as-needed,-lc,--as-needed)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  set_property(GLOBAL APPEND PROPERTY QUIZ_MODULES ${name})
endfunction()
