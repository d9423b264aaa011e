# Plays one scenario on a fresh data folder and checks the exit status.
# -DSPANFALL=<game> -DSCENARIO=<file> -DDATA_DIR=<folder> -DREPORT=<file> -DEXPECTED=<0|1|2>
file(REMOVE_RECURSE "${DATA_DIR}")
file(REMOVE "${REPORT}")
execute_process(
    COMMAND "${SPANFALL}" --headless --script "${SCENARIO}" --data-dir "${DATA_DIR}" --report "${REPORT}"
    RESULT_VARIABLE status
    ERROR_VARIABLE log)
if(NOT status STREQUAL "${EXPECTED}")
    set(failures "")
    if(EXISTS "${REPORT}")
        file(READ "${REPORT}" report)
        string(JSON failures ERROR_VARIABLE ignored GET "${report}" failures)
    endif()
    message(FATAL_ERROR "${SCENARIO}: exit status ${status}, expected ${EXPECTED}\n"
                        "failures: ${failures}\nlog:\n${log}")
endif()
