# Writes the Debian changelog of the packages from CHANGELOG.md: one entry
# per released section (## [X.Y.Z] - YYYY-MM-DD), newest first, its Added /
# Changed / Fixed items kept as they are written there.
#   cmake -DCHANGELOG=CHANGELOG.md -DOUTPUT=changelog -DSOURCE_PACKAGE=name
#         -DMAINTAINER="Name <address>" -DVERSION=X.Y.Z -P debian_changelog.cmake
# VERSION must be the newest released section: the packages and their
# changelog tell the same version.
foreach(variable CHANGELOG OUTPUT SOURCE_PACKAGE MAINTAINER VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "debian_changelog.cmake needs -D${variable}=...")
  endif()
endforeach()

# RFC 5322 date of a day at midnight UTC, the weekday by Zeller's congruence.
function(rfc_date year month day out)
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR h "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  # h: 0 is Saturday.
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${h} weekday)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  math(EXPR day_number "${day}")
  if(day_number LESS 10)
    set(day_number "0${day_number}")
  endif()
  set(${out} "${weekday}, ${day_number} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
set(text "")
set(entry_version "")
set(first_version "")
set(in_release FALSE)

macro(close_entry)
  if(in_release)
    string(APPEND text "\n -- ${MAINTAINER}  ${entry_date}\n")
    set(in_release FALSE)
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    close_entry()
    set(entry_version ${CMAKE_MATCH_1})
    rfc_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} entry_date)
    if(first_version STREQUAL "")
      set(first_version ${entry_version})
    else()
      string(APPEND text "\n")
    endif()
    string(APPEND text "${SOURCE_PACKAGE} (${entry_version}) unstable; urgency=medium\n\n")
    set(in_release TRUE)
  elseif(line MATCHES "^## ")
    # Unreleased: not in any package yet.
    close_entry()
  elseif(in_release AND line MATCHES "^### (.+)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}:\n")
  elseif(in_release AND line MATCHES "^- (.*)$")
    string(APPEND text "    - ${CMAKE_MATCH_1}\n")
  elseif(in_release AND line MATCHES "^  +(.*)$")
    string(APPEND text "      ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
close_entry()

if(NOT first_version STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: the newest released section is '${first_version}', "
                      "the project's version is ${VERSION}")
endif()
file(WRITE ${OUTPUT} "${text}")
