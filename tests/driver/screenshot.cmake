# Renders the game in a virtual display, then checks the picture.
# Expects GAME, CHECKER, WORK_DIR and MIN_COLOURS.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(picture ${WORK_DIR}/screen.png)
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24" ${GAME} --data-dir ${WORK_DIR}/data
          --screenshot ${picture} --frames 120
  RESULT_VARIABLE game_result)
if(NOT game_result EQUAL 0)
  message(FATAL_ERROR "the game did not run to its screenshot (${game_result})")
endif()
execute_process(COMMAND ${CHECKER} ${picture} --size 450x720 --min-colours ${MIN_COLOURS}
                RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the screenshot ${picture} does not look like the game")
endif()
