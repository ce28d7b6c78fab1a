# Lesson sources are UTF-8 but every literal they hold must reach the screen
# model as the code page 437 byte that DOS would have stored.
function(magiro_cp437_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP437")
endfunction()

# A runner's lesson modules: every PRL*.cpp of its folder, compiled once into
# an object library that the runner and the tests link. A module registers
# its programs itself, so a new module needs no edit here.
function(magiro_lesson_library name)
  file(GLOB modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/PRL*.cpp)
  magiro_cp437_sources(${modules})
  add_library(${name} OBJECT ${modules})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC magiro)
endfunction()
