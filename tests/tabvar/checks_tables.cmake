# Checks of the CSV, SCSV and JSON exports with independent tools.
#
# The real tabvar program runs on the examples (from examples/tabvar, as a
# user would) and on generated control inputs; its outputs are read by
# Python's csv and jsonschema modules. The Debian interpreter comes first,
# as that is where the CI installs python3-jsonschema. A missing tool or
# module fails its check with a message naming the package. The other
# checks_*.cmake files, included after this one, use the same interpreter
# and directories.
find_program(CHECKS_PYTHON3 python3 HINTS /usr/bin)
if(NOT CHECKS_PYTHON3)
  set(CHECKS_PYTHON3 python3)
endif()

set(TABLE_CHECKS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tabvar/checks)
set(TABLE_CHECKS_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/tabvar)

# Every CSV and SCSV output of both tables read back, for the examples and
# generated models of 1 to 10 variants: the full table's header rows and
# one record per row of the JSON output, the summary's records per row and
# variant, with the JSON output's texts and values; numeric columns hold
# numbers or nothing; equal widths, no empty record, CR LF.
add_test(NAME tabvar_csv_read_back
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_csv_tables.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES})
set_tests_properties(tabvar_csv_read_back PROPERTIES TIMEOUT 300)

# Every JSON output of both tables validates against the schema; broken
# copies of full and summary documents do not.
add_test(NAME tabvar_json_schema
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_json_schema.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES} ${PROJECT_SOURCE_DIR}/docs/tabvar.schema.json)
set_tests_properties(tabvar_json_schema PROPERTIES TIMEOUT 300)

# The CSV values written with the report's layouts give the report's cells:
# a GoogleTest (ExportCsvCells) that reads the CSV through Python's csv module.
target_compile_definitions(unit_tests PRIVATE CHECKS_PYTHON3="${CHECKS_PYTHON3}")
