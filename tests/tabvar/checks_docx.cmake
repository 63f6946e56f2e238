# Checks of the Word export with independent readers.
#
# The unit tests read the archives back with libzip (export_docx_test.cc).
# check_docx.py runs the real tabvar program on the examples and on
# generated inputs of 1 and 10 variants; Python's zipfile and XML parser
# read the archive and its parts, pandoc reads the document back, and
# LibreOffice (headless) turns it into a PDF whose text pdftotext gives:
# each must show every label and value of the tables in order.
# libzip is the tests' own reader, independent of the minizip that writes.
find_package(libzip 1.6 REQUIRED)
target_link_libraries(unit_tests PRIVATE libzip::zip)

find_program(CHECKS_DOCX_PYTHON3 python3 HINTS /usr/bin)
if(NOT CHECKS_DOCX_PYTHON3)
  set(CHECKS_DOCX_PYTHON3 python3)
endif()
set(DOCX_CHECKS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tabvar/checks)
set(DOCX_CHECKS_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/tabvar)

add_test(NAME tabvar_docx_pandoc
  COMMAND ${CHECKS_DOCX_PYTHON3} ${DOCX_CHECKS_DIR}/check_docx.py pandoc
    $<TARGET_FILE:tabvar> ${DOCX_CHECKS_EXAMPLES} ${CMAKE_CURRENT_BINARY_DIR}/docx_pandoc)
set_tests_properties(tabvar_docx_pandoc PROPERTIES TIMEOUT 300)

# LibreOffice's first start in a fresh profile takes long on a loaded machine.
add_test(NAME tabvar_docx_libreoffice
  COMMAND ${CHECKS_DOCX_PYTHON3} ${DOCX_CHECKS_DIR}/check_docx.py libreoffice
    $<TARGET_FILE:tabvar> ${DOCX_CHECKS_EXAMPLES} ${CMAKE_CURRENT_BINARY_DIR}/docx_libreoffice)
set_tests_properties(tabvar_docx_libreoffice PROPERTIES TIMEOUT 1200)
