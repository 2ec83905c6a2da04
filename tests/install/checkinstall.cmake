# Installs the build tree into PREFIX and checks that everything went into
# the one program folder PREFIX/FOLDER: the simulator, the viewer, the quiz
# of every chapter in CHAPTERS (commas between), the course with the
# narrations of every chapter in WRITTEN (commas between, may be empty), the
# viewer's lists, the help and the Help menu's guides, the quizzes' sounds, and the labs of SOURCE_LABS
# with their solutions.
foreach(var BUILD_TREE PREFIX FOLDER CHAPTERS SOURCE_LABS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "checkinstall.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${errors}")
endif()

set(folder ${PREFIX}/${FOLDER})
set(problems "")
# Nothing may land beside the program folder: the programs find each other
# and their data in their own folder only.
file(GLOB_RECURSE installed LIST_DIRECTORIES false ${PREFIX}/*)
foreach(file ${installed})
  string(FIND "${file}" "${folder}/" at)
  if(NOT at EQUAL 0)
    list(APPEND problems "installed outside the program folder: ${file}")
  endif()
endforeach()

string(REPLACE "," ";" chapters "${CHAPTERS}")
set(programs varnholt morvend2)
foreach(chapter ${chapters})
  list(APPEND programs quiz${chapter})
endforeach()
foreach(program ${programs})
  if(NOT EXISTS ${folder}/${program} OR IS_DIRECTORY ${folder}/${program})
    list(APPEND problems "the program ${program} is missing")
  else()
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${folder}/${program}
      RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
    if(unresolved)
      list(APPEND problems "${program} needs libraries that are not found: ${unresolved}")
    endif()
    foreach(library ${resolved})
      # A library installed in the program folder is the installation's own,
      # even where the prefix lies inside the build tree.
      string(FIND "${library}" "${folder}/" own)
      string(FIND "${library}" "${BUILD_TREE}/" at)
      if(at EQUAL 0 AND NOT own EQUAL 0)
        list(APPEND problems "${program} loads ${library} from the build tree")
      endif()
    endforeach()
  endif()
endforeach()
foreach(data course/plca.mv2 files.mv2 words.mv2 help DURoduv.ch2 VarnholtUserGuide.pdf REZuzer5000.pdf
             R11.wav R12.wav R13.wav W11.wav W12.wav W13.wav)
  if(NOT EXISTS ${folder}/${data})
    list(APPEND problems "${data} is missing")
  endif()
endforeach()
# The labs the course hands to the simulator, and their solutions apart,
# where the README says an installed suite keeps them.
include(${CMAKE_CURRENT_LIST_DIR}/labfolders.cmake)
check_lab_folders(${SOURCE_LABS} ${folder}/labs ${folder}/teacher/labs problems)
string(REPLACE "," ";" written "${WRITTEN}")
foreach(chapter ${written})
  file(GLOB narrations ${folder}/course/c${chapter}/v${chapter}*.wav)
  if(NOT narrations)
    list(APPEND problems "the course holds no narration of chapter ${chapter}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The installation in ${folder}:\n  ${text}")
endif()
list(LENGTH programs count)
message(STATUS "${folder}: ${count} programs with the course, the lists, the help and the sounds")
