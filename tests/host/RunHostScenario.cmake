# Runs one host scenario in a JVM. The JVM's exit status decides; a zero status also needs the scenario's own
# passed line, so that a process ended early from native code cannot pass.
execute_process(COMMAND ${JAVA} -Xcheck:jni "-Djava.library.path=${LIBRARY_PATH}" "-Dpethouse.assets=${ASSETS}"
                        -cp "${CLASSES}" com.pethouse.hosttest.HostBridgeTest ${SCENARIO}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the JVM ended with status ${status}")
endif()
if(NOT output MATCHES "${SCENARIO}: passed\n")
  message(FATAL_ERROR "the JVM ended without passing ${SCENARIO}")
endif()
