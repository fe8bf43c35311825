# brimful_include_root(<target> <folder>)
#   Headers are included as "<top folder>/<path>". Each library sees them through an include root of
#   its own under the build folder that links to its own <folder> alone (a path below the source
#   root), and passes it on to what links it. A target so sees only its own folder and those of the
#   libraries it links, and an include from a layer it may not use fails to build.
function(brimful_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# brimful_module(<target> DIR <dir> [EXCLUDE <file>...] [DEPS ...])
#   A static library of every .cpp under <dir> but the excluded ones, seeing <dir> and its DEPS.
function(brimful_module target)
  cmake_parse_arguments(M "" "DIR" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  foreach(file ${M_EXCLUDE})
    if(NOT file IN_LIST sources)
      message(FATAL_ERROR "${target}: ${file} is not one of its sources")
    endif()
    list(REMOVE_ITEM sources ${file})
  endforeach()
  add_library(${target} STATIC ${sources})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${M_DIR})
  brimful_include_root(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# brimful_tests(<target> DIR <dir> [DEPS ...])
#   One GoogleTest program of every .cpp under <dir>, registered with CTest.
function(brimful_tests target)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  # Repository files are found through this, never through the working folder, which CTest sets
  # to the build's own folder so a test that leans on it fails here first.
  target_compile_definitions(${target} PRIVATE BRIMFUL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
  # The environment is set by a script of its own that CTest runs after discovery: passed through
  # gtest_discover_tests, a list-valued property is split and only its first variable arrives.
  set(environment "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;BRIMFUL_ASSETS=${PROJECT_SOURCE_DIR}/assets;BRIMFUL_GENERATED=${PROJECT_BINARY_DIR}/generated")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

# brimful_bench(<target> SOURCES ... [DEPS ...])
function(brimful_bench target)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
