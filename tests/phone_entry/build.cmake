# Configures the miniature phone app in WORK against GAME_DIR and builds it; the
# library must come out, the desktop program must not.
# cmake -DGAME_DIR=... -DWORK=... -DGENERATOR=... -DCXX=... -DC=... [-DLAUNCHER=...] -P build.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(options -DGAME_DIR=${GAME_DIR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${C}
            -DCMAKE_BUILD_TYPE=Release)
if(LAUNCHER)
  list(APPEND options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK} -G ${GENERATOR} ${options}
                RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the phone app does not configure with the game's entry")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "the phone app does not build the game's library")
endif()
set(library ${WORK}/jvm/libgame.so)
if(NOT EXISTS ${library})
  message(FATAL_ERROR "no ${library}")
endif()
if(EXISTS ${WORK}/game AND NOT IS_DIRECTORY ${WORK}/game)
  message(FATAL_ERROR "the phone app's build made the desktop program too")
endif()
message(STATUS "libgame built outside the tree: ${library}")
