# Shared CMake helpers: warnings, test registration.

# GCC 12 reports false overlaps and overflows inside the standard library's string code at -O3
# (Release builds); those stay warnings so that an optimised build does not stop on them.
function(quiz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-error=deprecated-declarations
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds>)
endfunction()

# quiz_gtest(NAME SOURCES... [LIBS ...]): a GoogleTest executable registered with CTest.
function(quiz_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  quiz_warnings(${name})
  target_link_libraries(${name} PRIVATE quizcore GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_compile_definitions(${name} PRIVATE
    QUIZ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUIZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quiz_qttest(NAME SOURCES... [LIBS ...]): a QtTest executable run offscreen.
function(quiz_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quiz_warnings(${name})
  target_link_libraries(${name} PRIVATE quizui quizcore Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUIZ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUIZ_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
