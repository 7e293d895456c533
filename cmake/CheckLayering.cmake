# cmake -DROOT=<source tree> -P CheckLayering.cmake
#
# Fails when a source file includes a header of a layer it may not use. Each layer uses only the
# layers below it in this order, and itself:
#
#   engine  <-  framework  <-  platform  <-  game  <-  screens  <-  session  <-  app
#
# tools/ (the content generators) may use the engine; tests/ and bench/ may use everything and
# no layer uses them. An include is read as `#include "layer/..."` or `#include <layer/...>`.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayering.cmake")
endif()

set(layers engine framework platform game screens session app tools tests bench)
set(allowed_engine engine)
set(allowed_framework engine framework)
set(allowed_platform engine framework platform)
set(allowed_game engine framework platform game)
set(allowed_screens engine framework platform game screens)
set(allowed_session engine framework platform game screens session)
set(allowed_app engine framework platform game screens session app)
set(allowed_tools engine tools)

set(violations 0)
foreach(layer engine framework platform game screens session app tools)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
    ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.in)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([a-z_]+)/.*$" "\\1" used "${line}")
      if(used IN_LIST layers AND NOT used IN_LIST allowed_${layer})
        string(STRIP "${line}" line)
        message(NOTICE "${source}: ${layer}/ may not use ${used}/: ${line}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layering (see cmake/CheckLayering.cmake)")
endif()
message(STATUS "layering: every include uses an allowed layer")
