# Lesson sources are UTF-8 but every literal they hold must reach the screen
# model as the code page 437 byte that DOS would have stored.
function(magiro_cp437_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP437")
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
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC magiro)
endfunction()
