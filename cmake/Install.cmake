# make install / cmake --install: the two programs, their manual pages and
# shell completion, and record_io as a static library with its headers, a
# CMake package and a pkg-config file, so that another project can say
# find_package(record_io) and link record_io::record_io, or ask pkg-config.
#
# Two install components, one Debian package each (cmake/Package.cmake):
# "programs" (tabvar, numtab and what a user of them reads) and "dev"
# (record_io for other programs, with recfmt to try its layouts).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A stripped install (make package strips) also drops the .comment and
# .note sections, which hold only the names of the compilers, as Debian's
# own strip step does; the archive's members lose theirs too.
function(install_without_comment_sections component)
  foreach(path IN LISTS ARGN)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${path}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
  endforeach()
endfunction()

install(TARGETS tabvar numtab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install_without_comment_sections(programs ${CMAKE_INSTALL_BINDIR}/tabvar ${CMAKE_INSTALL_BINDIR}/numtab)
install(TARGETS recfmt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev)
install_without_comment_sections(dev ${CMAKE_INSTALL_BINDIR}/recfmt)

# The manual pages carry the project's version in their .TH line, set here
# from the copy in docs/man/ (which stays readable with man -l), then
# compressed as man expects them.
foreach(page tabvar numtab recfmt)
  set(page_source ${PROJECT_SOURCE_DIR}/docs/man/${page}.1)
  set(page_built ${PROJECT_BINARY_DIR}/man/${page}.1)
  add_custom_command(OUTPUT ${page_built}.gz
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${page_source} -DOUTPUT=${page_built}
            -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/man_page.cmake
    COMMAND gzip -9nkf ${page_built}
    DEPENDS ${page_source} ${CMAKE_CURRENT_LIST_DIR}/man_page.cmake
    COMMENT "Manual page ${page}(1), version ${PROJECT_VERSION}"
    VERBATIM)
  list(APPEND man_pages ${page_built}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${PROJECT_BINARY_DIR}/man/tabvar.1.gz ${PROJECT_BINARY_DIR}/man/numtab.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${PROJECT_BINARY_DIR}/man/recfmt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT dev)

# Bash completion: one file for both programs, installed under the name of
# each, where bash-completion looks for it on demand (also under
# /usr/local/share).
foreach(program tabvar numtab)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/tabvar-numtab.bash
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
          RENAME ${program} COMPONENT programs)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/completion/recfmt.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME recfmt
        COMPONENT dev)

# The schema of tabvar's JSON export, and the description of every export,
# for the scripts that read them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/tabvar.schema.json ${PROJECT_SOURCE_DIR}/docs/exports.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabvar COMPONENT programs)
# The schema of numtab's JSON output.
install(FILES ${PROJECT_SOURCE_DIR}/docs/numtab.schema.json
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/numtab COMPONENT programs)

install(TARGETS record_io EXPORT record_io_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install_without_comment_sections(dev ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:record_io>)
# The headers include each other as "record_io/...", so they keep that
# folder under the include directory. detail/ is the library's own and
# stays out.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/record_io/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/record_io COMPONENT dev
        FILES_MATCHING PATTERN "*.h"
        PATTERN "detail" EXCLUDE)

# pkg-config. Under /usr (the Debian package) the prefix is written as it
# is, so that pkg-config leaves out -I/usr/include and -L/usr/lib, as it
# does for the system's own directories; a tree unpacked elsewhere is read
# with PKG_CONFIG_SYSROOT_DIR. Under any other prefix it is found from the
# file's own place, so the file holds wherever the tree is installed
# (--prefix, DESTDIR).
set(RECORD_IO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(RECORD_IO_PC_PREFIX /usr)
else()
  file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_PREFIX}/${RECORD_IO_PKGCONFIG_DIR}
       ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(RECORD_IO_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/record_io.pc.in ${PROJECT_BINARY_DIR}/record_io.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/record_io.pc DESTINATION ${RECORD_IO_PKGCONFIG_DIR}
        COMPONENT dev)

set(RECORD_IO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/record_io)
install(EXPORT record_io_targets NAMESPACE record_io:: FILE record_io-targets.cmake
        DESTINATION ${RECORD_IO_PACKAGE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/record_io-config.cmake.in
                              ${PROJECT_BINARY_DIR}/record_io-config.cmake
                              INSTALL_DESTINATION ${RECORD_IO_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/record_io-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/record_io-config.cmake
              ${PROJECT_BINARY_DIR}/record_io-config-version.cmake
        DESTINATION ${RECORD_IO_PACKAGE_DIR} COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
