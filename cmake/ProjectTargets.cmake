# Helpers shared by every folder's CMakeLists.

# Warnings as errors for the project's own code only.
function(gb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-error=deprecated-declarations)
endfunction()

# gb_library(name [QT] SOURCES ... LIBS ...)
function(gb_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  gb_warnings(${name})
endfunction()

# gb_test(name [THREADED] [GUI] [TIMEOUT seconds] SOURCES ... LIBS ...): a GoogleTest binary
# registered with CTest. THREADED tests also run under ThreadSanitizer; GUI tests run on the
# offscreen platform, on the shared GUI test main (tests/support), and time out long before
# the suite does: a dialog that waits for ever ends its own test only. Every test has a
# temporary folder of its own, so none needs /tmp.
function(gb_test name)
  cmake_parse_arguments(ARG "THREADED;GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    set(main gui_test_support)
    # The sanitizers slow the longest GUI tests down about threefold.
    if(SANITIZE)
      set(timeout 300)
    else()
      set(timeout 120)
    endif()
  else()
    set(main GTest::gtest_main)
    set(timeout 600)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest ${main} Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gb_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(labels "")
  if(ARG_THREADED)
    list(APPEND labels threaded)
  endif()
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  set(temporary ${CMAKE_BINARY_DIR}/test-tmp/${name})
  file(MAKE_DIRECTORY ${temporary})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=${temporary};TEST_TMPDIR=${temporary}/")
endfunction()

# Adds every child folder of dir that has a CMakeLists.txt.
function(gb_add_child_dirs dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One test binary per *Test.cpp file in the calling folder. A file declares what it needs in
# a first-lines comment: "// test-kind: gui" links GUI_LIBS and runs offscreen, "threaded"
# also runs it under ThreadSanitizer (both may be given).
function(gb_tests_in_folder)
  cmake_parse_arguments(ARG "" "PREFIX" "LIBS;GUI_LIBS;SOURCES;GUI_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  # SOURCES adds other folders' helpers to every test.
  list(APPEND helpers ${ARG_SOURCES})
  # Helpers that need Qt go to the GUI tests only; GUI_SOURCES adds other folders' helpers.
  file(GLOB gui_helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/gui/*.cpp)
  list(APPEND gui_helpers ${ARG_GUI_SOURCES})
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    file(STRINGS ${source} kinds REGEX "^// test-kind:" LIMIT_COUNT 1)
    set(flags "")
    set(libs ${ARG_LIBS})
    set(test_helpers ${helpers})
    if(kinds MATCHES "gui")
      if(NOT BUILD_GUI)
        continue()
      endif()
      list(APPEND flags GUI)
      list(APPEND libs ${ARG_GUI_LIBS} Qt6::Test)
      list(APPEND test_helpers ${gui_helpers})
    endif()
    if(kinds MATCHES "threaded")
      list(APPEND flags THREADED)
    endif()
    gb_test(${ARG_PREFIX}${stem} ${flags} SOURCES ${source} ${test_helpers} LIBS ${libs})
  endforeach()
endfunction()

# gb_main_window_program(name CORE sources... CORE_LIBS libs... GUI_LIBS libs...): a program on
# the shared window: <name>_core (its Qt-free profile and texts), <name>_settings (its stored
# values, Settings.cpp), <name>_gui (its window, MainForm.cpp) and the program <name> from
# Main.cpp, all in the calling folder.
# (Here, not in apps/shell: the program folders come before it.)
function(gb_main_window_program name)
  cmake_parse_arguments(ARG "" "" "CORE;CORE_LIBS;GUI_LIBS" ${ARGN})
  gb_library(${name}_core SOURCES ${ARG_CORE} LIBS shell_core ${ARG_CORE_LIBS})
  if(BUILD_GUI)
    gb_library(${name}_settings SOURCES Settings.cpp LIBS app_settings)
    gb_library(${name}_gui SOURCES MainForm.cpp MainForm.h
      LIBS ${name}_core ${name}_settings shell_gui ${name}_resources ${ARG_GUI_LIBS} Qt6::Widgets)
    add_executable(${name} Main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_gui)
    gb_warnings(${name})
  endif()
endfunction()
