# velmora_layer(NAME DEPS...): one static library per layer, made of every .cpp below its folder.
# Sources are globbed so that adding a unit needs no edit of a shared list.
function(velmora_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE velmora_warnings)
endfunction()

# velmora_tests(NAME FOLDER DEPS...): one GoogleTest program for a mirrored folder of tests/.
function(velmora_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} velmora_test_support GTest::gtest GTest::gmock velmora_warnings)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VELMORA_ASSETS=${VELMORA_ASSETS_DIR};SDL_AUDIODRIVER=dummy")
endfunction()
