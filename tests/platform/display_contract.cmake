# The display front ends see the model only through the display contract
# (core/display.hpp): a read-only Frame and a KeySink. Run as
#   cmake -DDISPLAY_DIR=platform/display -P display_contract.cmake
# it names every front end source that reaches for the machine itself.
file(GLOB_RECURSE sources ${DISPLAY_DIR}/*.cpp ${DISPLAY_DIR}/*.hpp)
set(faults "")
foreach(source ${sources})
  file(STRINGS ${source} hits REGEX "core/machine\\.hpp|[^_a-z]machine\\(\\)|[^_A-Za-z]Machine[^_A-Za-z]")
  foreach(hit ${hits})
    string(APPEND faults "\n  ${source}: ${hit}")
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no front end sources under ${DISPLAY_DIR}")
endif()
if(faults)
  message(FATAL_ERROR "a front end reaches past the display contract:${faults}")
endif()
message(STATUS "${count} front end sources keep to the display contract")
