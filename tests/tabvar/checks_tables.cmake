# Checks of the table exports (CSV, SCSV, Markdown, LaTeX, JSON) with independent tools.
#
# The real tabvar program runs on the examples (from examples/tabvar, as a
# user would); its outputs are read by Python's csv and jsonschema modules,
# pdflatex and pdftotext. The Debian interpreter comes first, as that is
# where the CI installs python3-jsonschema. A missing tool or module fails
# its check with a message naming the package.
find_program(CHECKS_PYTHON3 python3 HINTS /usr/bin)
if(NOT CHECKS_PYTHON3)
  set(CHECKS_PYTHON3 python3)
endif()

set(TABLE_CHECKS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tabvar/checks)
set(TABLE_CHECKS_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/tabvar)

# Every CSV and SCSV output read back: header, one record per row of the
# JSON output with the same texts and values, equal widths, CR LF.
add_test(NAME tabvar_csv_read_back
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_csv_tables.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES})

# Every JSON output validates against the schema; broken copies do not.
add_test(NAME tabvar_json_schema
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_json_schema.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES} ${PROJECT_SOURCE_DIR}/docs/tabvar.schema.json)

# --format latex --standalone compiles with pdflatex; the PDF's text holds
# the labels and values; every ISO 8859-1 character compiles.
add_test(NAME tabvar_latex_pdf
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_latex_pdf.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES})
set_tests_properties(tabvar_latex_pdf PROPERTIES TIMEOUT 300)

# The CSV values written with the report's layouts give the report's cells:
# a GoogleTest (ExportCsvCells) that reads the CSV through Python's csv module.
target_compile_definitions(unit_tests PRIVATE CHECKS_PYTHON3="${CHECKS_PYTHON3}")
