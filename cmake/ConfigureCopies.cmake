# qt_add_qml_module copies every QML file and resource of a module into its
# output folder while CMake configures, one `cmake -E copy_if_different`
# process per file (Qt6QmlMacros.cmake; the copies serve the import scanner
# of static Qt builds): about 600 processes, 25 s of every configure on a
# loaded machine. Such a copy is made here without a process; every other
# call reaches the built-in command with its arguments as given. The build's
# own copy rules stay as Qt writes them.
function(execute_process)
  if(ARGC EQUAL 6 AND ARGV0 STREQUAL "COMMAND" AND ARGV1 STREQUAL CMAKE_COMMAND
     AND ARGV2 STREQUAL "-E" AND ARGV3 STREQUAL "copy_if_different")
    # Like the command, a failed copy stops nothing: the build copies again.
    file(COPY_FILE "${ARGV4}" "${ARGV5}" ONLY_IF_DIFFERENT RESULT copy_result)
    return()
  endif()
  set(call "_execute_process(")
  set(results)
  set(takes_name FALSE)
  math(EXPR last "${ARGC} - 1")
  if(ARGC GREATER 0)
    foreach(index RANGE ${last})
      set(argument "${ARGV${index}}")
      set(level "=")
      string(FIND "${argument}" "]${level}]" inside)
      while(NOT inside EQUAL -1)
        string(APPEND level "=")
        string(FIND "${argument}" "]${level}]" inside)
      endwhile()
      string(APPEND call " [${level}[${argument}]${level}]")
      if(takes_name)
        list(APPEND results "${argument}")
      endif()
      set(takes_name FALSE)
      if(argument MATCHES "^(RESULT_VARIABLE|RESULTS_VARIABLE|OUTPUT_VARIABLE|ERROR_VARIABLE)$")
        set(takes_name TRUE)
      endif()
    endforeach()
  endif()
  string(APPEND call ")")
  cmake_language(EVAL CODE "${call}")
  return(PROPAGATE ${results})
endfunction()
