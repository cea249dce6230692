# The test install_layout: installs the build into a scratch prefix and checks
# that every installed file is where the program looks for it, and that the
# installed program resolves libtrivadel.so from the prefix.
# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()
foreach(f bin/brivanto lib/libtrivadel.so lib/brivanto/brivanto-xlsreader share/doc/brivanto/handbuch.pdf
          share/brivanto/examples/fetter-theis.brv share/brivanto/examples/lincoln-county-slug.brv
          share/brivanto/examples/lugeon.brv share/applications/brivanto.desktop
          share/icons/hicolor/scalable/apps/brivanto.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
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
