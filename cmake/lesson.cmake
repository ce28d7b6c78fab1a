# Lesson sources are UTF-8 but every literal they hold must reach the screen
# model as the code page 437 byte that DOS would have stored.
function(magiro_cp437_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fexec-charset=CP437")
endfunction()
