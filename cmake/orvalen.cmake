# The build's own functions, in one place and included before any folder, so that a folder may
# call them whatever the order of add_subdirectory. Targets they name (make_layout_header,
# fuzz_targets) are resolved when the build is generated, after every folder is read.

# orvalen_add_resources(<target> <pattern>...): a library's assets (layouts, tables, drawings,
# pictures, texts), the files its code and its layouts name, as paths or globs under resources/.
# Every program that links the library, the tests included, carries them; the others do not.
function(orvalen_add_resources target)
  set(files "")
  foreach(pattern IN LISTS ARGN)
    file(GLOB matched CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${pattern})
    if(NOT matched)
      message(FATAL_ERROR "${target}: no asset matches resources/${pattern}")
    endif()
    list(APPEND files ${matched})
  endforeach()
  qt_add_resources(${target} "${target}_assets" PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/resources
                   FILES ${files})
endfunction()

# orvalen_layout_headers(<target> <layout file>...): generates the bases of those layouts (a
# relative file is taken in resources/layouts) into the build tree as layouts/<NAME>_layout.h,
# regenerated when the layout changes, for <target> and whoever includes its headers. The
# generator is tools/make_layout_header.
function(orvalen_layout_headers target)
  set(dir ${PROJECT_BINARY_DIR}/generated)
  foreach(layout IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH layout BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/resources/layouts)
    cmake_path(GET layout STEM name)
    set(header ${dir}/layouts/${name}_layout.h)
    add_custom_command(OUTPUT ${header}
                       COMMAND make_layout_header ${layout} ${header}
                       DEPENDS make_layout_header ${layout}
                       COMMENT "Generating layouts/${name}_layout.h"
                       VERBATIM)
    target_sources(${target} PRIVATE ${header})
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

include(GoogleTest)

# orvalen_test_program(<name> <folder> LIBS <libraries> SOURCES <files in tests/<folder>>): one
# test program per source folder; it runs the GUI offscreen.
function(orvalen_test_program name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS;SOURCES")
  set(tests ${PROJECT_SOURCE_DIR}/tests)
  list(TRANSFORM arg_SOURCES PREPEND ${tests}/${dir}/)
  add_executable(${name} ${arg_SOURCES} ${tests}/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${tests})
  # Tests may reach the Qt widgets behind the controls to send real input.
  target_link_libraries(${name} PRIVATE ${arg_LIBS} test_support GTest::gtest GTest::gmock
                                        Qt6::Widgets Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    REFBOOK_DIR="${PROJECT_SOURCE_DIR}/resources/refbook"
    SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SAMPLE_DATA_DIR="${CMAKE_BINARY_DIR}/sample-data")
  # Every case is a test of its own, named <folder>.<suite>.<case> (`ctest -R` runs one); the
  # build lists them by running the program with --gtest_list_tests.
  gtest_discover_tests(${name} TEST_PREFIX "${dir}." TEST_LIST ${name}_cases NO_PRETTY_VALUES
                       DISCOVERY_TIMEOUT 120)
  # The properties every case gets, set once the cases are known: a list passed through
  # gtest_discover_tests would lose its semicolons.
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${properties}
    "if(${name}_cases)\n"
    "  set_tests_properties(\${${name}_cases} PROPERTIES\n"
    "    ENVIRONMENT [[QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ORVALEN_REGISTRY=/nonexistent/registry.reg]]\n"
    "    TIMEOUT 1200)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()

# orvalen_fuzz_coverage(<library>): with ORVALEN_FUZZ, the library is built with libFuzzer's
# coverage, so that a fuzz target linking it sees into its code.
function(orvalen_fuzz_coverage target)
  if(ORVALEN_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# orvalen_fuzz_target(<name> <libraries>...): a libFuzzer target from fuzz/<name>.cpp, built by
# the target fuzz_targets.
function(orvalen_fuzz_target name)
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_executable(${name} ${name}.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_dependencies(fuzz_targets ${name})
endfunction()
