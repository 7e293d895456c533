# One list of warnings for every target of the project, for GCC and clang alike. Formats that are
# not literals are allowed: the screens format language texts, which are checked for their
# conversions when they are loaded.
#
# Shadowing is checked between local names only: GCC's -Wshadow=local; clang's -Wshadow, which
# also covers the locals of an enclosing lambda and names at namespace scope.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wformat -Wformat-security -Wimplicit-fallthrough
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow -Wmismatched-tags>)
if(VELMORA_WERROR)
  target_compile_options(velmora_warnings INTERFACE -Werror)
endif()
