# make install / cmake --install: the two programs and their manual pages,
# and record_io as a static library with its headers and a CMake package,
# so that another project can say find_package(record_io) and link
# record_io::record_io.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS tabvar numtab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/tabvar.1 ${PROJECT_SOURCE_DIR}/docs/man/numtab.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The schema of tabvar's JSON export, and the description of every export,
# for the scripts that read them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/tabvar.schema.json ${PROJECT_SOURCE_DIR}/docs/exports.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tabvar)
# The schema of numtab's JSON output.
install(FILES ${PROJECT_SOURCE_DIR}/docs/numtab.schema.json
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/numtab)

install(TARGETS record_io EXPORT record_io_targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The headers include each other as "record_io/...", so they keep that
# folder under the include directory.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/record_io/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/record_io
        FILES_MATCHING PATTERN "*.h")

set(RECORD_IO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/record_io)
install(EXPORT record_io_targets NAMESPACE record_io:: FILE record_io-targets.cmake
        DESTINATION ${RECORD_IO_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/record_io-config.cmake.in
                              ${PROJECT_BINARY_DIR}/record_io-config.cmake
                              INSTALL_DESTINATION ${RECORD_IO_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/record_io-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/record_io-config.cmake
              ${PROJECT_BINARY_DIR}/record_io-config-version.cmake
        DESTINATION ${RECORD_IO_PACKAGE_DIR})
