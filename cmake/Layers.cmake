# velmora_layer(NAME DEPS...): one static library per layer, made of every .cpp below its folder.
# Sources are globbed so that adding a unit needs no edit of a shared list.
function(velmora_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "The layer ${name} has no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE velmora_warnings)
endfunction()

# velmora_tests(NAME FOLDER DEPS... [ENVIRONMENT VAR=VALUE...]): one GoogleTest program for a mirrored
# folder of tests/; ENVIRONMENT adds variables to every test of the program.
function(velmora_tests name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENVIRONMENT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "The test program ${name} has no sources in ${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} velmora_test_support GTest::gtest GTest::gmock velmora_warnings)
  include(GoogleTest)
  # The variables reach every discovered test through `env` run before the program: ctest's
  # ENVIRONMENT property cannot carry more than one variable through gtest_discover_tests here.
  # The software rasteriser draws on the calling thread (LP_NUM_THREADS=0): ctest runs many test
  # programs at once, and rasteriser threads left running at exit trip the leak checker's scan.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    env "VELMORA_ASSETS=${VELMORA_ASSETS_DIR}" "SDL_AUDIODRIVER=dummy" "LP_NUM_THREADS=0" ${arg_ENVIRONMENT})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
