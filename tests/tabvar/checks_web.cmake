# Checks of the web exports (HTML page, SVG plot) with independent tools:
# html5lib in strict mode and Python's XML parser, then Debian's headless
# Chromium, which renders the pages of the examples and screenshots them.
# Debian's own interpreter: the python3-html5lib package installs there.
set(TABVAR_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with html5lib (Debian's python3)")
set(TABVAR_CHROMIUM /usr/bin/chromium CACHE FILEPATH "Headless browser for the web checks")
set(TABVAR_WEB_CHECKS ${CMAKE_CURRENT_SOURCE_DIR}/tabvar/checks)
set(TABVAR_EXAMPLES ${PROJECT_SOURCE_DIR}/examples/tabvar)

add_test(NAME web_html5_and_svg_parse
  COMMAND ${TABVAR_WEB_PYTHON} ${TABVAR_WEB_CHECKS}/web_parse_check.py
    $<TARGET_FILE:tabvar> ${TABVAR_EXAMPLES})
set_tests_properties(web_html5_and_svg_parse PROPERTIES TIMEOUT 120)

# The screenshots stay in artefacts/ of this directory: tabvar-plot.png
# (the SVG export of english.card) and the pages of both report cards.
add_test(NAME web_browser_render
  COMMAND ${TABVAR_WEB_PYTHON} ${TABVAR_WEB_CHECKS}/web_browser_check.py
    $<TARGET_FILE:tabvar> ${TABVAR_EXAMPLES} ${TABVAR_CHROMIUM}
    ${CMAKE_CURRENT_BINARY_DIR}/web_browser ${CMAKE_CURRENT_BINARY_DIR}/artefacts)
# Each browser run has its own limit of 120 s; the whole check stays well below this.
set_tests_properties(web_browser_render PROPERTIES TIMEOUT 600)
