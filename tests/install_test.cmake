# Installs the built project into a fresh prefix, then configures, builds
# and runs tests/consumer against that prefix alone.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=...
#         -DCXX_COMPILER=... [-DLINK_FLAGS=...]
#         -DBINDIR=... -DLIBDIR=... -DINCLUDEDIR=... -DMANDIR=... -P install_test.cmake
# The four directories are the project's GNUInstallDirs, relative to the prefix.
foreach(variable BUILD_DIR WORK_DIR CONSUMER_DIR GENERATOR CXX_COMPILER BINDIR LIBDIR INCLUDEDIR
                 MANDIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "install_test.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGV}\n${output}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed
        ${BINDIR}/tabvar
        ${BINDIR}/numtab
        ${BINDIR}/recfmt
        ${MANDIR}/man1/tabvar.1.gz
        ${MANDIR}/man1/numtab.1.gz
        ${MANDIR}/man1/recfmt.1.gz
        share/bash-completion/completions/tabvar
        share/bash-completion/completions/numtab
        share/bash-completion/completions/recfmt
        share/doc/tabvar/tabvar.schema.json
        ${INCLUDEDIR}/record_io/record_writer.h
        ${INCLUDEDIR}/record_io/namelist.h
        ${LIBDIR}/librecord_io.a
        ${LIBDIR}/cmake/record_io/record_io-config.cmake
        ${LIBDIR}/cmake/record_io/record_io-config-version.cmake
        ${LIBDIR}/pkgconfig/record_io.pc)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/${BINDIR}/numtab --version
                OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^numtab [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "installed numtab --version: status ${status}, output '${version}'")
endif()

# The installed recfmt writes a record: I5 and F6.2 of its arguments.
execute_process(COMMAND ${prefix}/${BINDIR}/recfmt "(I5,F6.2)" 42 -1.5
                OUTPUT_VARIABLE record RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT record STREQUAL "   42 -1.50\n")
  message(FATAL_ERROR "installed recfmt: status ${status}, output '${record}'")
endif()

# pkg-config finds record_io's prefix from its file's own place: the
# prefix of this install, not the one the build was configured with.
find_program(PKG_CONFIG_PROGRAM pkg-config)
if(PKG_CONFIG_PROGRAM)
  set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG_PROGRAM} --cflags --libs record_io
                  OUTPUT_VARIABLE flags RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(FIND "${flags}" "-I${prefix}/" include_at)
  string(FIND "${flags}" "-L${prefix}/" library_at)
  if(NOT status EQUAL 0 OR include_at EQUAL -1 OR library_at EQUAL -1)
    message(FATAL_ERROR "pkg-config record_io in ${prefix}: status ${status}, '${flags}'")
  endif()
endif()

# Only the prefix is searched: the consumer must not find the build tree.
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)

# Through a file and in hex: an output variable would lose the CR.
execute_process(COMMAND ${WORK_DIR}/consumer/consumer OUTPUT_FILE ${WORK_DIR}/consumer.out
                RESULT_VARIABLE status)
file(READ ${WORK_DIR}/consumer.out output HEX)
# 1X, A8, I5, F10.2 and D12.3 of the name, 42 and 12345.67, then CR LF;
# then 42 in I6 between " [" and "]"; then 3I2 and A4 of the list read.
string(HEX " SURF       42  12345.67   0.123D+05\r\n [    42]\r\n 7 7 5 it's\r\n" expected)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "consumer: status ${status}, output ${output}, expected ${expected} (hex)")
endif()
message(STATUS "record_io installed in ${prefix} and used by tests/consumer")
