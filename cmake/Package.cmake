# make package: CPack builds, from the install components of Install.cmake,
# two Debian packages and a source tarball.
#   tabvar-numtab      the programs, their manual pages, bash completion and
#                      documentation ("programs")
#   librecord-io-dev   record_io: static library, headers, CMake package,
#                      pkg-config file, and recfmt to try layouts ("dev")
# Both are built from the "package" preset (installed under /usr). Their
# version is the project's; their changelog is made from CHANGELOG.md.
set(DEB_SOURCE_PACKAGE tabvar-numtab)
set(DEB_PROGRAMS_PACKAGE tabvar-numtab)
set(DEB_DEV_PACKAGE librecord-io-dev)
set(DEB_MAINTAINER
    "Seed 0f3c59e3 maintainers <maintainers@users.noreply.c-seed-0f3c59e3.example>")

# The changelog and copyright file each package carries in its documentation
# folder, as Debian expects them.
set(debian_changelog ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${debian_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${debian_changelog} -DSOURCE_PACKAGE=${DEB_SOURCE_PACKAGE}
          "-DMAINTAINER=${DEB_MAINTAINER}" -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  COMMAND gzip -9nkf ${debian_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  COMMENT "Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog}.gz)

foreach(component programs dev)
  string(TOUPPER ${component} upper)
  set(package ${DEB_${upper}_PACKAGE})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${debian_changelog}.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DEB_PROGRAMS_PACKAGE} COMPONENT programs)

set(CPACK_PACKAGE_NAME ${DEB_SOURCE_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Seed 0f3c59e3 maintainers")
set(CPACK_PACKAGE_CONTACT ${DEB_MAINTAINER})
# No package-wide summary: each description below starts with its own
# synopsis line.
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${DEB_SOURCE_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The programs' dependencies come from their dynamic symbols: the C++
# runtime, minizip and libdeflate are linked in (CMakeLists.txt), so the C
# library and, for tabvar, zlib.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ${DEB_PROGRAMS_PACKAGE})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
"Box-Cox variant comparison reports and fixed-form label listings
tabvar writes one fixed-column report that compares up to ten estimated
variants of a Box-Cox regression model side by side, in French or in
English, or the same comparison as CSV, Markdown, LaTeX, Word, HTML, JSON
or an SVG plot of the coefficients, in full or as the summary table of a
paper.
.
numtab lists, module by module, the statement labels of fixed-form source
files, checks them (referenced but not defined, defined twice, never used,
of the wrong kind) and writes a cross-reference, as text or JSON.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${DEB_DEV_PACKAGE})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "pkgconf")
set(CPACK_DEBIAN_DEV_DESCRIPTION
"fixed-column record library of tabvar and numtab (development files)
record_io compiles layouts of edit descriptors and applies them to
fixed-column records, with exact numeric conversions, named files and a
namelist control card reader.
.
This package holds the static library, its C++20 headers, a CMake package
(find_package(record_io)) and a pkg-config file, and recfmt, a command that
writes the records a layout makes of its arguments and reads records by a
layout or list-directed, to try layouts from the shell.")

# The source tarball: the tree as it stands, without builds or history.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${DEB_SOURCE_PACKAGE}-${PROJECT_VERSION})
string(REPLACE "." "\\\\." source_dir_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${source_dir_pattern}/build[^/]*/"
    "^${source_dir_pattern}/\\\\.git/"
    "^${source_dir_pattern}/\\\\.cache/"
    "/__pycache__/")

include(CPack)
