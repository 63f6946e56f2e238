# Checks of the web exports (HTML pages, SVG plot) with independent tools:
# html5lib in strict mode and Python's XML parser, then Debian's headless
# Chromium, which renders the pages and screenshots them.
# Debian's own interpreter: the python3-html5lib package installs there.
set(TABVAR_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with html5lib (Debian's python3)")
set(TABVAR_CHROMIUM /usr/bin/chromium CACHE FILEPATH "Headless browser for the web checks")
set(TABVAR_WEB_CHECKS ${CMAKE_CURRENT_SOURCE_DIR}/tabvar/checks)
set(TABVAR_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/tabvar)

# The full and summary pages of the examples (the summary with several
# options) and of generated models of 1 to 10 variants in both languages.
add_test(NAME web_html5_and_svg_parse
  COMMAND ${TABVAR_WEB_PYTHON} ${TABVAR_WEB_CHECKS}/web_parse_check.py
    $<TARGET_FILE:tabvar> ${TABVAR_EXAMPLES})
set_tests_properties(web_html5_and_svg_parse PROPERTIES TIMEOUT 120)

# In the browser: the PART tables of a full page equally wide, the decimal
# marks of each column at one x (within 1 px) on the full pages and the
# summary pages (English, French with intervals, 10 variants), every
# variant's colour drawn. The screenshots stay in artefacts/ of this
# directory: tabvar-plot.png (the SVG export of english.card),
# tabvar-page-*.png (the full pages), tabvar-summary-*.png (the summaries).
add_test(NAME web_browser_render
  COMMAND ${TABVAR_WEB_PYTHON} ${TABVAR_WEB_CHECKS}/web_browser_check.py
    $<TARGET_FILE:tabvar> ${TABVAR_EXAMPLES} ${TABVAR_CHROMIUM}
    ${CMAKE_CURRENT_BINARY_DIR}/web_browser ${CMAKE_CURRENT_BINARY_DIR}/artefacts)
# Each browser run has its own limit of 120 s; the whole check stays well below this.
set_tests_properties(web_browser_render PROPERTIES TIMEOUT 600)
