# Project-wide compile settings and the helpers every area uses.

add_compile_options(-Wall -Wextra -Wpedantic -Werror=unused-result)
if(VARNHOLT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VARNHOLT_SHARED_LIBS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # An installed program finds the libraries installed beside it.
  set(CMAKE_INSTALL_RPATH "$ORIGIN")
endif()

# The sources of the folder that calls, and of its subfolders, leaving out
# every subfolder that has a CMakeLists.txt of its own: that one is another
# library (a layer's windows/ beside its logic, a model's parts), never part
# of this one.
function(_varnholt_own_sources out pattern)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${pattern})
  file(GLOB_RECURSE lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# varnholt_add_library(<name> [LIBS ...] [EXCLUDE <subfolder> ...] [ONLY <path> ...])
# One static library per area directory: every .cpp below the calling
# directory belongs to it, so adding a file needs no edit here, except those
# of a subfolder with its own CMakeLists.txt (a library of its own, such as
# a layer's windows/). An EXCLUDE subfolder is left out as well.
# ONLY makes a library of the listed subfolders and files of the directory
# alone; a later call in the same directory leaves them out, so one folder
# can hold two libraries (platform's core and its widgets) with one list.
function(varnholt_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE;ONLY" ${ARGN})
  _varnholt_own_sources(cpps ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  _varnholt_own_sources(hs ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(srcs ${cpps} ${hs})
  foreach(sub ${ARG_EXCLUDE} ${VARNHOLT_CLAIMED_HERE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}(/|$)")
  endforeach()
  if(ARG_ONLY)
    set(kept)
    foreach(path ${ARG_ONLY})
      set(some ${srcs})
      list(FILTER some INCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${path}(/|$)")
      list(APPEND kept ${some})
    endforeach()
    set(srcs ${kept})
    set(VARNHOLT_CLAIMED_HERE ${VARNHOLT_CLAIMED_HERE} ${ARG_ONLY} PARENT_SCOPE)
  endif()
  set(all ${srcs})
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(srcs)
    if(VARNHOLT_SHARED_LIBS)
      add_library(${name} SHARED ${all})
      install(TARGETS ${name} LIBRARY DESTINATION ${VARNHOLT_PROGRAM_FOLDER})
    else()
      add_library(${name} STATIC ${all})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    # An area of headers only (no source file): an interface library with the
    # same include path and links, so its users build the same way.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# varnholt_add_program(<name> SOURCES ... LIBS ...)
# Every program a student runs lands in one folder, <build tree>/bin/: the
# simulator starts the world programs from its own folder and asks for
# their instance locks by name, so they must stand beside it.
# An installation keeps the same folder as ${VARNHOLT_PROGRAM_FOLDER} under
# its prefix: every program, with the course, the lists, the help and the
# sounds the areas install beside them.
set(VARNHOLT_PROGRAM_FOLDER lib/varnholt)

function(varnholt_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION ${VARNHOLT_PROGRAM_FOLDER})
endfunction()

# varnholt_add_test(<name> LIBS ... [PROCESSORS n] [LABELS label] [ON_THE_DISPLAY filter])
# One test executable per test directory: every .cpp below the calling
# directory (but in a subfolder with its own CMakeLists.txt), linked with GoogleTest and the shared test support.
# PROCESSORS: how many of the run's parallel jobs each case counts as.
# TIMEOUT: the seconds each case may take, where a case of the program needs
# more than the run's default (a whole project at the file size cap read and
# saved under the sanitizers).
# LABELS: the CTest label of every case (one: a list does not survive the
# discovery): "programs" for the cases that start a built program as its
# own process (ctest -L programs runs them all).
# ON_THE_DISPLAY: the cases (a GoogleTest filter, "Suite.*:Other.*") that
# show windows on the run's one X display and click or type into them: CTest
# runs one of them at a time (the resource lock "display"), so none spends
# its own time limit waiting for another's windows to go; their label is
# "<label>-display" ("display" without LABELS), so ctest -L programs runs
# them too and ctest -L display runs them alone.
function(varnholt_add_test name)
  cmake_parse_arguments(ARG "" "PROCESSORS;LABELS;ON_THE_DISPLAY;TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  _varnholt_own_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
  # Listing the cases starts the program (DISCOVERY_TIMEOUT): on a fresh
  # machine under a full parallel run its first start can take longer than
  # the default 5 s.
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" PROCESSORS ${ARG_PROCESSORS})
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  set(display_label display)
  if(ARG_LABELS)
    set(display_label ${ARG_LABELS}-display)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  if(ARG_ON_THE_DISPLAY)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_ON_THE_DISPLAY}"
      PROPERTIES ${properties})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_ON_THE_DISPLAY}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" PROCESSORS ${ARG_PROCESSORS}
      LABELS ${display_label} RESOURCE_LOCK display)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()

# Adds every direct subdirectory that has a CMakeLists.txt, so a new area
# or test folder is picked up without editing its parent.
function(varnholt_add_subdirectories)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt AND NOT child IN_LIST ARG_EXCEPT)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
