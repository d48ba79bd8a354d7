# Helpers that give every target of ours the same shape.

set(MOVRA_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant>
  <QtCore/QPointer> <QtCore/QTimer> <QtCore/QDebug>
  <qcoro/qcorotask.h>
  <nlohmann/json.hpp>
  <chrono> <functional> <memory> <optional> <string> <vector> <map> <stdexcept>)

# What every target of ours links: Qt Core, QCoro and JSON, which the
# precompiled headers hold.
add_library(movra_common INTERFACE)
target_link_libraries(movra_common INTERFACE Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)

# -Wsubobject-linkage is meant for headers, and in a unity batch every source
# but the first counts as one (coroutine frames holding file-local types).
set(MOVRA_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-subobject-linkage)

# The precompiled header is compiled once per code model and reused by every
# target of ours: libraries (-fPIC) share movra_pch_lib's, executables
# (-fPIE) share movra_pch_exe's. A target with its own precompiled header
# would compile and map another copy of about 160 MB.
add_library(movra_pch_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch_lib.cpp)
add_executable(movra_pch_exe ${CMAKE_CURRENT_LIST_DIR}/pch/pch_exe.cpp)
foreach(host movra_pch_lib movra_pch_exe)
  target_link_libraries(${host} PRIVATE movra_common)
  target_compile_options(${host} PRIVATE ${MOVRA_WARNINGS})
  target_precompile_headers(${host} PRIVATE ${MOVRA_PCH_HEADERS})
  set_target_properties(${host} PROPERTIES UNITY_BUILD OFF)
endforeach()

# Warnings, -Werror, moc and the shared precompiled header for one of our
# targets; PCH <host> names another host than movra_pch_lib/movra_pch_exe.
function(movra_target_defaults target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  target_link_libraries(${target} PRIVATE movra_common)
  target_compile_options(${target} PRIVATE ${MOVRA_WARNINGS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  # The moc output that no source includes is compiled on its own. With the
  # precompiled header even an empty one costs seconds (the header's pending
  # template instantiations), so it goes without; sources include the moc
  # output of their own header ("moc_<name>.cpp") where it is heavy.
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  get_target_property(type ${target} TYPE)
  if(ARG_PCH)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH})
  elseif(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM movra_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM movra_pch_lib)
  endif()
endfunction()

# Test and benchmark programs, and the shared library of the folders' code
# they link (movra_code, below), drop debug information and symbol tables
# unless asked for (a debugger session): cmake -DMOVRA_TEST_DEBUG_INFO=ON.
# gtest's failure lines need neither.
option(MOVRA_TEST_DEBUG_INFO "Keep debug information in test and benchmark programs" OFF)
function(movra_test_program_defaults target)
  movra_target_defaults(${target})
  if(NOT MOVRA_TEST_DEBUG_INFO)
    target_link_options(${target} PRIVATE -Wl,--strip-all)
  endif()
endfunction()

# The test parts' objects (movra_add_test) drop debug information, as their
# programs do at link. QtTest's per-folder paths (read only by
# QFINDTESTDATA) would differ in every part and make a shared precompiled
# header unusable, so they are undefined.
set(MOVRA_TEST_PART_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
if(NOT MOVRA_TEST_DEBUG_INFO)
  list(APPEND MOVRA_TEST_PART_OPTIONS -g0)
endif()

# The test parts' precompiled header: the shared one's headers and the test
# frameworks, Qt Gui, Quick and Qml, compiled once with the parts' options
# by movra_pch_test (tests/support) and reused by every part. GCC refuses a
# header made with other options or with other values of the macros it
# reads (the Qt module macros QT_GUI_LIB, QT_NETWORK_LIB, QT_WIDGETS_LIB):
# -Winvalid-pch with -Werror makes such a part fail to build.
set(MOVRA_TEST_PCH_HEADERS ${MOVRA_PCH_HEADERS}
  <gtest/gtest.h> <gmock/gmock.h>
  <QtTest/QTest> <QtTest/QSignalSpy>
  <QtCore/QTemporaryDir> <QtCore/QFile> <QtCore/QDir> <QtCore/QUrl> <QtCore/QDateTime>
  <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QColor>
  <QtQml/QQmlEngine> <QtQml/QQmlComponent> <QtQml/QQmlContext>
  <QtQuick/QQuickItem> <QtQuick/QQuickWindow>
  <algorithm> <deque> <set>)
# What the parts and the host link beyond the test support, so that both
# see the same Qt module macros.
set(MOVRA_TEST_PCH_LIBS Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick Qt6::Test)

function(movra_add_test_pch_host)
  add_library(movra_pch_test OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/pch_test.cpp)
  target_link_libraries(movra_pch_test PRIVATE movra_common movra_test_support ${MOVRA_TEST_PCH_LIBS})
  target_compile_options(movra_pch_test PRIVATE ${MOVRA_WARNINGS} ${MOVRA_TEST_PART_OPTIONS})
  target_precompile_headers(movra_pch_test PRIVATE ${MOVRA_TEST_PCH_HEADERS})
  set_target_properties(movra_pch_test PROPERTIES UNITY_BUILD OFF)
endfunction()

# movra_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of one folder; headers are included from the source root,
# e.g. #include "platform/async/clock.h".
function(movra_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  movra_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY MOVRA_CODE_LIBRARIES ${name})
endfunction()

# Test and benchmark programs link the folders' code as one shared library,
# movra_code (every folder library whole), instead of each linking its own
# copy of the static libraries it uses: the code is on disk once, whatever
# the number of programs. The application and its runner still link the
# static libraries. Once the whole tree is read, every target under tests/
# and bench/ that names a folder library names movra_code instead. The
# runner's tests keep the static libraries: their runner and application
# each hold their own copy, as the real ones do.
set(MOVRA_SHARED_CODE_SKIPPED tests/runner tests/core/network/fuzz)

function(movra_shared_code_consumers directory result)
  set(targets)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${directory})
  foreach(skipped IN LISTS MOVRA_SHARED_CODE_SKIPPED)
    if(relative STREQUAL skipped OR relative MATCHES "^${skipped}/")
      set(${result} "" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(relative MATCHES "^(tests|bench)(/|$)")
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  endif()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    movra_shared_code_consumers(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} "${targets}" PARENT_SCOPE)
endfunction()

# The items of a link list with every folder library replaced by movra_code.
function(movra_shared_code_items items code result)
  set(mapped)
  foreach(item IN LISTS items)
    if(item IN_LIST code)
      set(item movra_code)
    elseif(item MATCHES "^\\$<LINK_ONLY:([A-Za-z0-9_]+)>$" AND CMAKE_MATCH_1 IN_LIST code)
      set(item "$<LINK_ONLY:movra_code>")
    endif()
    if(NOT item MATCHES "movra_code>?$" OR NOT item IN_LIST mapped)
      list(APPEND mapped "${item}")
    endif()
  endforeach()
  set(${result} "${mapped}" PARENT_SCOPE)
endfunction()

function(movra_link_tests_to_shared_code)
  movra_shared_code_consumers(${PROJECT_SOURCE_DIR} consumers)
  get_property(code GLOBAL PROPERTY MOVRA_CODE_LIBRARIES)
  if(NOT consumers OR NOT code)
    return()
  endif()

  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/movra_code.cpp CONTENT "// The folders' libraries, linked whole.\n")
  add_library(movra_code SHARED ${PROJECT_BINARY_DIR}/movra_code.cpp)
  # Each library's own dependencies (Qt, resources' objects) come with it.
  target_link_libraries(movra_code PRIVATE ${code})
  set(whole "LINKER:--whole-archive")
  foreach(library IN LISTS code)
    list(APPEND whole "$<TARGET_FILE:${library}>")
  endforeach()
  list(APPEND whole "LINKER:--no-whole-archive")
  target_link_options(movra_code PRIVATE ${whole})
  if(NOT MOVRA_TEST_DEBUG_INFO)
    target_link_options(movra_code PRIVATE -Wl,--strip-all)
  endif()
  get_property(top_level_imports DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
  # What a program that includes the libraries' headers needs: their own
  # include folders and definitions, and the outside libraries they name.
  foreach(library IN LISTS code)
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
      get_target_property(values ${library} ${property})
      if(values)
        set_property(TARGET movra_code APPEND PROPERTY ${property} ${values})
      endif()
    endforeach()
    get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
      # A program may also call what a library uses privately (the
      # stand-in's HTTP client). Targets imported for one folder only are
      # not seen from here.
      set(target "${link}")
      if(link MATCHES "^\\$<LINK_ONLY:([A-Za-z0-9_:]+)>$")
        set(target "${CMAKE_MATCH_1}")
      endif()
      if(NOT TARGET "${target}" OR target IN_LIST code)
        continue()
      endif()
      get_target_property(imported ${target} IMPORTED)
      get_target_property(global ${target} IMPORTED_GLOBAL)
      if(NOT imported OR global OR target IN_LIST top_level_imports)
        target_link_libraries(movra_code INTERFACE "${link}")
      endif()
    endforeach()
  endforeach()

  foreach(consumer IN LISTS consumers)
    # A program needs no new link when only the library's insides changed:
    # a change of one source links movra_code, not a hundred programs.
    set_property(TARGET ${consumer} PROPERTY LINK_DEPENDS_NO_SHARED ON)
    get_target_property(type ${consumer} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(items ${consumer} ${property})
      if(items)
        movra_shared_code_items("${items}" "${code}" mapped)
        set_property(TARGET ${consumer} PROPERTY ${property} "${mapped}")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL movra_link_tests_to_shared_code)

# movra_add_test(<name> LABEL <folder> SOURCES ... [LIBS ...] [ENVIRONMENT ...] [TIMEOUT <s>])
# The tests of one folder: <name> is an object library of its sources (so
# target_compile_definitions, add_dependencies and the like name it as
# before), and every <name> of one LABEL and ENVIRONMENT links into one
# GoogleTest program, "tests_<folder>": one link per folder instead of one
# per part. Each test suite becomes a CTest test of its own; each case
# keeps the longest TIMEOUT of the program's parts as its limit.
function(movra_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  string(MAKE_C_IDENTIFIER "tests_${ARG_LABEL}" program)
  # Parts whose windows are real X windows (tests/support/x_display.h) make
  # their whole program so: they form a program of their own.
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE)
    if(path MATCHES "\\.cpp$" AND EXISTS "${path}")
      file(STRINGS "${path}" on_x REGEX "^MOVRA_TEST_PROGRAM_(ON_X_DISPLAY|WITH_WEB_ENGINE)\\(\\)")
      if(on_x)
        string(APPEND program "_on_x")
        break()
      endif()
    endif()
  endforeach()
  if(ARG_ENVIRONMENT)
    string(MAKE_C_IDENTIFIER "${ARG_ENVIRONMENT}" environment)
    string(TOLOWER "${program}__${environment}" program)
  endif()

  # A header (a test fake with its moc output) listed by several parts of a
  # program is compiled with the first of them only.
  set(sources)
  if(TARGET ${program})
    get_target_property(seen ${program} MOVRA_TEST_HEADERS)
  else()
    set(seen)
  endif()
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE)
    if(path MATCHES "\\.h$")
      if(path IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${path}")
    endif()
    list(APPEND sources "${source}")
  endforeach()

  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC movra_test_support ${MOVRA_TEST_PCH_LIBS} ${ARG_LIBS})
  movra_target_defaults(${name} PCH movra_pch_test)
  target_compile_options(${name} PRIVATE ${MOVRA_TEST_PART_OPTIONS})

  if(NOT TARGET ${program})
    add_executable(${program} ${PROJECT_SOURCE_DIR}/tests/support/test_program.cpp)
    movra_test_program_defaults(${program})
    set_target_properties(${program} PROPERTIES MOVRA_TEST_TIMEOUT ${ARG_TIMEOUT})
    # Discovered once the whole tree is read, with the longest timeout.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
      CALL movra_discover_test_program [[${program}]] [[${ARG_LABEL}]] [[${ARG_ENVIRONMENT}]])")
  endif()
  target_link_libraries(${program} PRIVATE ${name})
  set_target_properties(${program} PROPERTIES MOVRA_TEST_HEADERS "${seen}")
  get_target_property(timeout ${program} MOVRA_TEST_TIMEOUT)
  if(ARG_TIMEOUT GREATER timeout)
    set_target_properties(${program} PROPERTIES MOVRA_TEST_TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# One CTest test per test suite of the program (cmake/TestSuites.cmake, run
# by CTest when the program is newer than its list): a process per suite,
# not per case, since starting one loads all of movra_code. Each case keeps
# the longest TIMEOUT of the program's parts as its own limit.
function(movra_discover_test_program program label environment)
  get_target_property(timeout ${program} MOVRA_TEST_TIMEOUT)
  get_target_property(folder ${program} BINARY_DIR)
  set(include_file "${folder}/${program}_include.cmake")
  set(tests_file "${folder}/${program}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS [==[$<TARGET_FILE:${program}>]==])
  if(NOT EXISTS [==[${tests_file}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${program}>]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN \${CMAKE_CURRENT_LIST_FILE} OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
    set(PROGRAM [==[$<TARGET_FILE:${program}>]==])
    set(WORKING_DIRECTORY [==[${folder}]==])
    set(TESTS_FILE [==[${tests_file}]==])
    set(LABEL [==[${label}]==])
    set(CASE_TIMEOUT ${timeout})
    set(ENVIRONMENT [==[${environment}]==])
    set(DISCOVERY_TIMEOUT 30)
    include([==[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]==])
  endif()
  include([==[${tests_file}]==])
else()
  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# movra_add_program_e2e(<name> LABEL <folder> SCRIPT <file.py> [TIMEOUT <s>]
#                       [MEASURES] [DEPENDS <targets the script needs>...])
# A Python script that drives the real movra against the stand-in program
# under an X server of its own (tools/with-display.sh; see
# tests/support/real_program.py). The program reaches the stand-in only as
# a develop build with a loopback API address: in a build of the tests the
# develop program in build/develop (cmake/DevelopProgram.cmake, on
# MOVRA_PROGRAM_E2E_PORT, its static host the same stand-in), in a develop
# build configured with -DMOVRA_API_BASE_URL=http://127.0.0.1:<port>/ its
# own movra. The stand-in takes that port, so these tests run one at a
# time (or each in a network namespace of its own,
# tools/run-tests-in-session.sh). The screen holds a window of 800x1280 or
# 1280x720 at the driver's origin. The script gets the program, the
# stand-in, the port and the screenshot folder, and the static host in
# MOVRA_E2E_STATIC_HOST (empty: none). Every such test has the label
# "program_e2e"; the target movra_program_e2e builds what they all need
# and nothing else. A script that MEASURES (its margins hold on a loaded
# machine) also has the label "program_e2e_measures" and is never run again
# after a failure.
function(movra_add_program_e2e name)
  cmake_parse_arguments(ARG "MEASURES" "LABEL;SCRIPT;TIMEOUT" "DEPENDS" ${ARGN})
  string(REGEX MATCH "^http://127\\.0\\.0\\.1:([0-9]+)/$" loopback "${MOVRA_API_BASE_URL}")
  set(port ${CMAKE_MATCH_1})
  if(loopback)
    set(program $<TARGET_FILE:movra>)
    set(static_host "${MOVRA_STATIC_RESOURCE_BASE_URL}")
    set(needs movra app)
  elseif(TARGET movra_core_config_settings_develop)
    set(port ${MOVRA_PROGRAM_E2E_PORT})
    set(program ${PROJECT_BINARY_DIR}/develop/movra)
    set(static_host "http://127.0.0.1:${port}")
    set(needs movra_develop_program)
  else()
    return()
  endif()
  if(NOT MOVRA_XVFB OR NOT MOVRA_XDPYINFO OR NOT MOVRA_IMPORT OR NOT MOVRA_XWININFO OR NOT MOVRA_DBUS_RUN_SESSION
     OR NOT Python3_Interpreter_FOUND OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 240)
  endif()
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/with-display.sh 1400x1400x24 ${MOVRA_DBUS_RUN_SESSION} --
      ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT} ${program}
      $<TARGET_FILE:movra_api_stand_in> ${port} ${PROJECT_BINARY_DIR}/screenshots)
  set(labels "${ARG_LABEL};program_e2e")
  if(ARG_MEASURES)
    list(APPEND labels program_e2e_measures)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT} RESOURCE_LOCK movra_stand_in_port_${port}
    ENVIRONMENT "MOVRA_E2E_STATIC_HOST=${static_host}")
  if(NOT TARGET movra_program_e2e)
    add_custom_target(movra_program_e2e)
    add_dependencies(movra_program_e2e ${needs} movra_api_stand_in)
  endif()
  if(ARG_DEPENDS)
    add_dependencies(movra_program_e2e ${ARG_DEPENDS})
  endif()
endfunction()
