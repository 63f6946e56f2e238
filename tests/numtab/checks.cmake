# Checks of numtab's outputs with independent tools: Python's jsonschema
# module, Microsoft's SARIF validator (installed from the npm registry into
# build-tools/ by scripts/install-deps) and a pseudo-terminal (pty). The real program runs on files
# written by the scripts in a scratch directory. A missing module fails its
# check with a message naming the package.
find_program(CHECKS_PYTHON3 python3 HINTS /usr/bin)
if(NOT CHECKS_PYTHON3)
  set(CHECKS_PYTHON3 python3)
endif()

set(NUMTAB_CHECKS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/numtab/checks)

# --format json in every mode validates against the schema, its counts
# agree with its findings; broken copies do not validate.
add_test(NAME numtab_json_schema
  COMMAND ${CHECKS_PYTHON3} ${NUMTAB_CHECKS_DIR}/check_numtab_json.py
    $<TARGET_FILE:numtab> ${PROJECT_SOURCE_DIR}/docs/numtab.schema.json
    ${CMAKE_CURRENT_SOURCE_DIR}/numtab/fixtures)

# --check --format sarif: no error from the SARIF validator in every mode,
# and the log agrees with the text findings; a broken log draws an error.
add_test(NAME numtab_sarif_validator
  COMMAND ${CHECKS_PYTHON3} ${NUMTAB_CHECKS_DIR}/check_numtab_sarif.py
    $<TARGET_FILE:numtab> ${PROJECT_SOURCE_DIR}/build-tools/sarif/node_modules/.bin/sarif-multitool
    ${PROJECT_SOURCE_DIR}/docs/numtab.schema.json ${CMAKE_CURRENT_SOURCE_DIR}/numtab/fixtures
    ${PROJECT_SOURCE_DIR}/examples/numtab)
set_tests_properties(numtab_sarif_validator PROPERTIES TIMEOUT 300)

# The progress line on a terminal: drawn for more than 100 files, erased,
# standard output unchanged; nothing for fewer files or without a terminal.
add_test(NAME numtab_progress_pty
  COMMAND ${CHECKS_PYTHON3} ${NUMTAB_CHECKS_DIR}/check_progress_pty.py $<TARGET_FILE:numtab>)
set_tests_properties(numtab_progress_pty PROPERTIES TIMEOUT 300)
