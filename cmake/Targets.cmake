# Shared settings and helpers for the project's own targets.
add_library(hc_warnings INTERFACE)
target_compile_options(hc_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(HC_WERROR)
  target_compile_options(hc_warnings INTERFACE -Werror)
endif()
# A unity batch includes each source like a header, so g++ takes a lambda kept in a coroutine
# frame, or a fixture of one file's anonymous namespace, for a type shared between files. The
# plain builds keep the warning for real headers.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(hc_warnings INTERFACE -Wno-subobject-linkage)
endif()

# hc_library(<name> SOURCES ... DEPS ...): a library of src/ with the project's warnings.
function(hc_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE hc_warnings)
endfunction()

# Extra compile options for the test programs' own sources. The sanitizer build compiles them at
# -O0: instrumented gtest code takes twice as long to optimise, and the code under test keeps its
# libraries' flags.
set(HC_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options added to the test programs' own sources")

# hc_test(<name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(hc_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HC_TEST_COMPILE_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hc_test_support GTest::gmock GTest::gtest hc_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every immediate subfolder holding a CMakeLists.txt, in name order.
function(hc_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
