# A user's plain `cmake -S . -B b -DCMAKE_BUILD_TYPE=Release`: configured afresh in a scratch
# folder, its compile commands must not turn warnings into errors (compilers differ in what
# they warn about), and the files GCC 12 once warned about at -O3 must compile without a
# warning even with -Werror. Only configures and compiles those few files: a full Release
# build would take minutes.
#   cmake -DSOURCE_DIR=… -DWORKDIR=… -P release_defaults.cmake
cmake_minimum_required(VERSION 3.25)

# GCC 12 took `"text" + std::to_string(…)` for an overlapping copy here (-Wrestrict).
set(warned_once src/state/TimeSupport.cpp src/screens/FPSScript.cpp)

file(REMOVE_RECURSE ${WORKDIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORKDIR} -DCMAKE_BUILD_TYPE=Release
  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a plain Release configure failed:\n${err}")
endif()

file(READ ${WORKDIR}/compile_commands.json db)
string(JSON count LENGTH "${db}")
math(EXPR last "${count} - 1")
set(failed FALSE)
foreach(i RANGE ${last})
  string(JSON file GET "${db}" ${i} file)
  string(JSON command GET "${db}" ${i} command)
  if(command MATCHES "-Werror")
    message(SEND_ERROR "warnings are errors by default: ${file}")
    set(failed TRUE)
    break()
  endif()
  foreach(source IN LISTS warned_once)
    if(file STREQUAL "${SOURCE_DIR}/${source}")
      string(JSON directory GET "${db}" ${i} directory)
      separate_arguments(args UNIX_COMMAND "${command}")
      # Into the scratch folder, whatever object path the generator chose.
      list(FIND args "-o" at)
      math(EXPR at "${at} + 1")
      list(REMOVE_AT args ${at})
      get_filename_component(name ${source} NAME_WE)
      list(INSERT args ${at} ${WORKDIR}/${name}.o)
      execute_process(COMMAND ${args} -Werror WORKING_DIRECTORY ${directory}
                      ERROR_VARIABLE err RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(SEND_ERROR "${source} warns in a Release build:\n${err}")
        set(failed TRUE)
      endif()
      list(REMOVE_ITEM warned_once ${source})
    endif()
  endforeach()
endforeach()
if(warned_once AND NOT failed)
  message(SEND_ERROR "no compile command for ${warned_once}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "the plain Release build is not as a user needs it (see ${WORKDIR})")
endif()
file(REMOVE_RECURSE ${WORKDIR})
