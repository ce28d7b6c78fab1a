# libpng for a target: Debian's own static libpng and zlib when the
# programs link their runtime in (MAGIRO_STATIC_LINK), the shared ones
# otherwise.
function(magiro_link_png target)
  find_package(PNG REQUIRED)
  find_library(MAGIRO_PNG_STATIC libpng16.a)
  find_library(MAGIRO_Z_STATIC libz.a)
  if(MAGIRO_STATIC_LINK AND MAGIRO_PNG_STATIC AND MAGIRO_Z_STATIC)
    target_include_directories(${target} PRIVATE ${PNG_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${MAGIRO_PNG_STATIC} ${MAGIRO_Z_STATIC} m)
  else()
    target_link_libraries(${target} PRIVATE PNG::PNG)
  endif()
endfunction()
