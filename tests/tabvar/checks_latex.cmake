# Checks of the LaTeX export with pdflatex and pdftotext (texlive-latex-
# recommended, texlive-latex-extra, lmodern, poppler-utils). The real
# tabvar program runs on the examples and on generated inputs of 1 to 10
# variants; CHECKS_PYTHON3 and the directories come from
# checks_tables.cmake, included before this file.

# --format latex --standalone compiles with pdflatex; the PDF's text holds
# the labels and values; every ISO 8859-1 character compiles.
add_test(NAME tabvar_latex_pdf
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_latex_pdf.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES})
set_tests_properties(tabvar_latex_pdf PROPERTIES TIMEOUT 300)

# The summary table in a table float of an article page (1 to 6 variants)
# and standalone (7 to 10), the full table standalone and in an article:
# no overfull or underfull box, no float too large, the summary's rows in
# order in the PDF's text, long parts broken across pages.
add_test(NAME tabvar_latex_layout
  COMMAND ${CHECKS_PYTHON3} ${TABLE_CHECKS_DIR}/check_latex_layout.py
    $<TARGET_FILE:tabvar> ${TABLE_CHECKS_EXAMPLES})
set_tests_properties(tabvar_latex_layout PROPERTIES TIMEOUT 300)
