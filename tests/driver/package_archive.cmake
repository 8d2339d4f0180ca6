# The game from its resources packed into one file: a zip archive of them, and
# the folder "assets/" inside an app-like package. Both must play the same as
# the folder they were packed from, byte for byte.
# Expects GAME, RESOURCES and WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB_RECURSE names RELATIVE ${RESOURCES} ${RESOURCES}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK_DIR}/game.zip --format=zip -- ${names}
                WORKING_DIRECTORY ${RESOURCES} RESULT_VARIABLE packed)
file(COPY ${RESOURCES}/ DESTINATION ${WORK_DIR}/app/assets)
file(WRITE ${WORK_DIR}/app/classes.dex "not a game file")
list(TRANSFORM names PREPEND assets/)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK_DIR}/app.apk --format=zip -- ${names} classes.dex
                WORKING_DIRECTORY ${WORK_DIR}/app RESULT_VARIABLE packed_app)
file(REMOVE_RECURSE ${WORK_DIR}/app)
if(NOT packed EQUAL 0 OR NOT packed_app EQUAL 0)
  message(FATAL_ERROR "cannot pack the resources (${packed}, ${packed_app})")
endif()

file(WRITE ${WORK_DIR}/level.script "launch\nwait 4\nscene game 1\nwait 3\ndump scene\ndump audio\n")
set(n 0)
foreach(resources ${RESOURCES} ${WORK_DIR}/game.zip ${WORK_DIR}/app.apk/assets)
  math(EXPR n "${n} + 1")
  foreach(run "--autoplay;1-2" "--script;${WORK_DIR}/level.script")
    execute_process(COMMAND ${GAME} --headless --seed 5 --resources ${resources} --data-dir ${WORK_DIR}/data${n} ${run}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR out STREQUAL "" OR err MATCHES "ZipArchive|FileUtils")
      message(FATAL_ERROR "${run} from ${resources} failed (${result}):\n${err}")
    endif()
    list(GET run 0 kind)
    if(n EQUAL 1)
      set(expected${kind} "${out}")
    elseif(NOT out STREQUAL expected${kind})
      file(WRITE ${WORK_DIR}/folder${kind}.txt "${expected${kind}}")
      file(WRITE ${WORK_DIR}/archive${kind}.txt "${out}")
      message(FATAL_ERROR "${run} from ${resources} differs from the folder's: see ${WORK_DIR}")
    endif()
  endforeach()
endforeach()
