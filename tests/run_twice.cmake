# Runs two scenarios one after the other on one data folder, as the program quit and started again: what
# the second sees is what survived the restart. Called by CTest with RUNNER, DATA_DIR, FIRST and SECOND.
file(REMOVE_RECURSE "${DATA_DIR}")
foreach(script "${FIRST}" "${SECOND}")
  execute_process(COMMAND "${RUNNER}" --headless --script "${script}" --data-dir "${DATA_DIR}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE trace ERROR_VARIABLE errors)
  message("${script}:\n${trace}${errors}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} exited with ${status}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA_DIR}")
