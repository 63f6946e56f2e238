# Copies a manual page with the version in its .TH line (the fourth field,
# "program X.Y.Z") replaced by VERSION.
#   cmake -DSOURCE=docs/man/x.1 -DOUTPUT=build/man/x.1 -DVERSION=1.2.3 -P man_page.cmake
file(READ ${SOURCE} page)
string(REGEX MATCH "^\\.TH [^\n]*" header "${page}")
if(NOT header MATCHES "^\\.TH [A-Z_-]+ [0-9] \"[^\"]*\" \"[a-z_-]+[^\"]*\"")
  message(FATAL_ERROR "${SOURCE}: first line is not .TH NAME SECTION \"DATE\" \"program VERSION\"")
endif()
string(REGEX REPLACE "^(\\.TH [A-Z_-]+ [0-9] \"[^\"]*\" \"[a-z_-]+)[^\"]*\"" "\\1 ${VERSION}\""
       page "${page}")
file(WRITE ${OUTPUT} "${page}")
