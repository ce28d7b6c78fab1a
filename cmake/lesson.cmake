# Lesson sources are UTF-8 but every literal they hold must reach the screen
# model as the code page 437 byte that DOS would have stored.
function(magiro_cp437_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP437")
endfunction()

# Code written on the lesson API (dos/lesson.hpp) in the 16-bit data model:
# a conversion that may change a value (a host int into an int16_t, a
# double into an integer) is an error, so every narrowing is written out.
function(magiro_lesson_model target)
  target_compile_options(${target} PRIVATE -Wconversion -Werror=conversion)
endfunction()

# A runner's lesson code: every .cpp of its folder but the runner's own
# (`PRM*.cpp`), that is the lesson modules and the pieces they share,
# compiled once into an object library that the runner and the tests link.
# A module registers its programs itself, so a new file needs no edit here.
function(magiro_lesson_library name)
  file(GLOB modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER modules EXCLUDE REGEX "/PRM[^/]*\\.cpp$")
  magiro_cp437_sources(${modules})
  add_library(${name} OBJECT ${modules})
  magiro_lesson_model(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC magiro)
endfunction()
