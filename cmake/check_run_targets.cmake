# The test run_builds_only_the_program: `make run` must build what the
# window needs (the program, libtrivadel.so, the two helper programs it
# starts, the manual) and no test or benchmark program, which are most of a
# fresh build's steps and size. Asks make what `make run` would do, then
# Ninja what those targets need.
# cmake -DSOURCE_DIR=<sources> -DBUILD_DIR=<build> -P check_run_targets.cmake
find_program(MAKE_PROGRAM NAMES make gmake REQUIRED)
find_program(NINJA_PROGRAM ninja REQUIRED)
execute_process(COMMAND ${MAKE_PROGRAM} -n -s run BUILD_DIR=${BUILD_DIR} ARGS=
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE plan RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make -n run failed:\n${plan}")
endif()
string(REGEX MATCH "cmake --build [^\n]*" build_line "${plan}")
if(NOT build_line)
  message(FATAL_ERROR "make run builds nothing:\n${plan}")
endif()
string(REGEX MATCH "--target ([^\n]*)" targets "${build_line}")
if(NOT targets)
  message(FATAL_ERROR "make run builds every target: ${build_line}")
endif()
separate_arguments(wanted UNIX_COMMAND "${CMAKE_MATCH_1}")
execute_process(COMMAND ${NINJA_PROGRAM} -C ${BUILD_DIR} -t commands ${wanted}
                OUTPUT_VARIABLE commands RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja does not know the targets of make run (${wanted}): ${error}")
endif()
foreach(needed "-o bin/brivanto " "bin/libtrivadel.so" "-o bin/brivanto-metafile" "-o bin/brivanto-xlsreader" "handbuch.pdf")
  string(FIND "${commands}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "make run does not build ${needed}")
  endif()
endforeach()
string(REGEX MATCH "-o (bin/test_[a-z_]+|bench/bench_[a-z_]+|bin/make_examples)" extra "${commands}")
if(extra)
  message(FATAL_ERROR "make run builds more than the program: ${extra}")
endif()
