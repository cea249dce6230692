# The test install_layout: installs the build into a scratch prefix as
# `make install` does (stripped) and checks that every installed file is where
# the program looks for it, that the programs carry no debug data, and that
# the installed program resolves libtrivadel.so from the prefix.
# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()
foreach(f bin/brivanto lib/libtrivadel.so lib/brivanto/brivanto-xlsreader lib/brivanto/brivanto-metafile share/doc/brivanto/handbuch.pdf
          share/brivanto/examples/fetter-theis.brv share/brivanto/examples/lincoln-county-slug.brv
          share/brivanto/examples/lugeon.brv share/applications/brivanto.desktop
          share/icons/hicolor/scalable/apps/brivanto.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The build's program is mostly debug data; a file installed past the strip
# (copied rather than installed as a target) would keep it.
find_program(READELF readelf REQUIRED)
foreach(f bin/brivanto lib/libtrivadel.so lib/brivanto/brivanto-xlsreader lib/brivanto/brivanto-metafile)
  execute_process(COMMAND ${READELF} -S --wide ${PREFIX}/${f} OUTPUT_VARIABLE sections RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR sections MATCHES "\\.debug_")
    message(FATAL_ERROR "installed with debug data (or not an ELF file): ${f}")
  endif()
endforeach()
execute_process(COMMAND ldd ${PREFIX}/bin/brivanto OUTPUT_VARIABLE libs RESULT_VARIABLE result)
string(REGEX MATCH "libtrivadel\\.so => ([^ \t\n]+)" trivadel "${libs}")
get_filename_component(found "${CMAKE_MATCH_1}" REALPATH)
get_filename_component(wanted "${PREFIX}/lib/libtrivadel.so" REALPATH)
if(NOT found STREQUAL wanted)
  message(FATAL_ERROR "the installed program does not find the installed libtrivadel.so: ${trivadel}\n${libs}")
endif()
if(libs MATCHES "not found")
  message(FATAL_ERROR "the installed program misses libraries:\n${libs}")
endif()
file(REMOVE_RECURSE ${PREFIX})
