# Helpers shared by every folder's CMakeLists.
#
# qira_library(<name> [DEPS <libs...>] [EXCLUDE <files...>])
#   One static library from every .cpp in the calling folder and its src/
#   subfolder (tests/ excluded), less the EXCLUDE files (named from the
#   folder). Headers are included as "<folder>/<file>.h"
#   from the source root.
# qira_tests(<name> [DEPS <libs...>])
#   One GoogleTest binary <name>_tests from the folder's tests/*.cpp,
#   registered with ctest. Tests run with the folder's tests/ as
#   QIRA_TEST_DATA in the environment. Links qira_testsupport (the shared
#   scratch folders and tmux driver, "testsupport/<file>.h").
# qira_program(<name> SOURCES <files...> [DEPS <libs...>])
#   One executable in build/bin named as the deliverable.
# qira_qpdf_sources(<files...>)
#   Marks the calling folder's sources that include libqpdf's headers.
#   libqpdf 11.3's JSON.hh keeps a std::vector<JSON> inside the still
#   incomplete JSON, and clang 14 stops on C++20's constexpr vector
#   destructor there; under clang these few sources are compiled as C++17
#   (they use no C++20 library feature; the house's defaulted comparisons
#   are accepted as an extension).

function(qira_library name)
  cmake_parse_arguments(Q "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  foreach(excluded ${Q_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${Q_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${Q_DEPS})
  endif()
endfunction()

function(qira_tests name)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  if(NOT QIRA_BUILD_TESTS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${Q_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET qira_testsupport)
    target_link_libraries(${name}_tests PRIVATE qira_testsupport)
  endif()
  # Tests read the PDFs they check with libqpdf themselves.
  if(TARGET qira_pdf)
    add_dependencies(${name}_tests qira_pdf)
    target_link_libraries(${name}_tests PRIVATE qira_pdf_libraries)
  endif()
  target_compile_definitions(${name}_tests PRIVATE
    QIRA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    QIRA_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}_tests
    PROPERTIES ENVIRONMENT "QIRA_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(qira_program name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE ${Q_DEPS})
  # The C++ run-time and the compiler's support library are linked into the
  # program: loading and relocating libstdc++.so and libgcc_s.so (some 3,300
  # symbol look-ups) cost more than the rest of a program's start. The PDF
  # module, which brings libqpdf and with it libstdc++.so, lets no exception
  # out of its table (see pdf_module/calls.h). The sanitizers bring run-times
  # of their own that expect the shared ones.
  if(NOT QIRA_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  # What the program never reaches is left out: a smaller program to map,
  # and the code its start runs lies on fewer pages.
  target_link_options(${name} PRIVATE -Wl,--gc-sections)
  # The PDF module that the framework loads at the first print.
  if(TARGET qira_pdf)
    add_dependencies(${name} qira_pdf)
  endif()
endfunction()

function(qira_qpdf_sources)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-std=c++17;-Wno-c++20-extensions")
  endif()
endfunction()
