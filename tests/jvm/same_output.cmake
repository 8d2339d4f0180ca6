# Runs one driver script through the desktop game and through the Java host
# and fails unless both print the same: the Java side answers as the desktop
# host does. -D: GAME, JAVA, LIBRARY_DIR, HOST_JAR, RESOURCES, SCRIPT, WORK_DIR, LEVEL_FILE.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(common --seed 5 --level-file ${LEVEL_FILE} --script ${SCRIPT})
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK_DIR}/desktop ${common}
                OUTPUT_VARIABLE desktop RESULT_VARIABLE desktop_code)
execute_process(COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${HOST_JAR}
                        org.game.host.ScriptRunner --resources ${RESOURCES} --data-dir ${WORK_DIR}/java ${common}
                OUTPUT_VARIABLE java ERROR_VARIABLE java_err RESULT_VARIABLE java_code)
if(NOT desktop_code EQUAL 0 OR NOT java_code EQUAL 0)
  message(FATAL_ERROR "exit codes: desktop ${desktop_code}, Java ${java_code}\n${java_err}")
endif()
if(java_err MATCHES "WARNING in native method|WARNING: JNI|FATAL ERROR in native method")
  message(FATAL_ERROR "the Java VM reports:\n${java_err}")
endif()
if(NOT desktop STREQUAL java)
  file(WRITE ${WORK_DIR}/desktop.out "${desktop}")
  file(WRITE ${WORK_DIR}/java.out "${java}")
  message(FATAL_ERROR "the outputs differ: compare ${WORK_DIR}/desktop.out and ${WORK_DIR}/java.out")
endif()
string(LENGTH "${desktop}" length)
message(STATUS "the same ${length} bytes from both hosts")
