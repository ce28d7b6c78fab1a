# Lesson sources are UTF-8 but every literal they hold must reach the screen
# model as the code page 437 byte that DOS would have stored. GCC converts
# them itself; for clang, which takes only UTF-8 as the execution character
# set (the web edition), the sources are compiled from copies whose literals
# hold the code page 437 bytes as escapes (cp437_literals.py).
function(magiro_cp437_sources)
  if(NOT MAGIRO_WEB)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP437")
    return()
  endif()
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/cp437/${name})
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/cp437_literals.py ${path} ${copy}
      DEPENDS ${path} ${PROJECT_SOURCE_DIR}/cmake/cp437_literals.py
      VERBATIM)
    set_source_files_properties(${path} PROPERTIES MAGIRO_CP437_COPY ${copy})
  endforeach()
  # The targets of this folder take the copies in place of the sources once
  # they are all defined.
  get_directory_property(deferred MAGIRO_CP437_DEFERRED)
  if(NOT deferred)
    set_directory_properties(PROPERTIES MAGIRO_CP437_DEFERRED ON)
    cmake_language(DEFER CALL magiro_cp437_substitute)
  endif()
endfunction()

function(magiro_cp437_substitute)
  get_directory_property(targets BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    set(replaced)
    set(changed OFF)
    foreach(source ${sources})
      get_filename_component(path ${source} ABSOLUTE)
      get_source_file_property(copy ${path} MAGIRO_CP437_COPY)
      if(copy)
        list(APPEND replaced ${copy})
        set(changed ON)
      else()
        list(APPEND replaced ${source})
      endif()
    endforeach()
    if(changed)
      set_property(TARGET ${target} PROPERTY SOURCES ${replaced})
      # A copy's quoted includes are looked for beside the source.
      target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
  endforeach()
endfunction()

# Code written on the lesson API (dos/lesson.hpp) in the 16-bit data model:
# a conversion that may change a value (a host int into an int16_t, a
# double into an integer) is an error, so every narrowing is written out.
# Sign conversions are not asked for (clang's -Wconversion includes them).
function(magiro_lesson_model target)
  target_compile_options(${target} PRIVATE -Wconversion -Werror=conversion -Wno-sign-conversion)
  # Lesson code catches exceptions; WebAssembly compiles catching only where
  # it is asked for.
  if(MAGIRO_WEB)
    target_compile_options(${target} PRIVATE -fexceptions)
  endif()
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
