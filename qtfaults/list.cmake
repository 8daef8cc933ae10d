# Prints the switches of QtFaults.h that a Qt version turns on, one a line:
#   cmake -P qtfaults/list.cmake 6.11 [windows]
# (6.11 is 6.11.0; windows for the Windows build). The register is read by the C preprocessor
# (cpp, gcc or clang), as the compiler reads it, with Qt's version macros alone.
cmake_minimum_required(VERSION 3.25)
set(version "${CMAKE_ARGV3}")
if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$")
  message(FATAL_ERROR "usage: cmake -P qtfaults/list.cmake QT_VERSION [windows], e.g. 6.11")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch 0)
if(CMAKE_MATCH_4)
  set(patch ${CMAKE_MATCH_4})
endif()

set(register ${CMAKE_CURRENT_LIST_DIR}/QtFaults.h)
file(STRINGS ${register} switches REGEX "^#ifndef ZW_QT_")
list(TRANSFORM switches REPLACE "^#ifndef " "")
find_program(preprocessor NAMES cpp gcc clang REQUIRED)

# Qt's version macros as <QtGlobal> defines them, the platform's too, in a folder of their own.
string(RANDOM LENGTH 8 suffix)
set(temporary "$ENV{TMPDIR}")
if(NOT temporary)
  set(temporary /tmp)
endif()
set(folder ${temporary}/qtfaults-list-${suffix})
set(global "#define QT_VERSION_CHECK(major, minor, patch) ((major << 16) | (minor << 8) | (patch))\n")
string(APPEND global "#define QT_VERSION QT_VERSION_CHECK(${major}, ${minor}, ${patch})\n")
if(CMAKE_ARGV4 STREQUAL "windows")
  string(APPEND global "#define Q_OS_WIN\n")
elseif(CMAKE_ARGV4)
  message(FATAL_ERROR "the platform is windows or none: ${CMAKE_ARGV4}")
endif()
file(WRITE ${folder}/QtGlobal "${global}")
# Each switch that is on leaves a word that is no macro: on_SWITCH.
set(probe "#include \"${register}\"\n")
foreach(switch ${switches})
  string(APPEND probe "#if ${switch}\non_${switch}\n#endif\n")
endforeach()
file(WRITE ${folder}/probe.cpp "${probe}")
execute_process(COMMAND ${preprocessor} -x c++ -E -P -I ${folder} ${folder}/probe.cpp
  OUTPUT_VARIABLE answer COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${folder})

string(REGEX MATCHALL "on_ZW_QT_[A-Z0-9_]+" on "${answer}")
list(TRANSFORM on REPLACE "^on_" "")
foreach(switch ${on})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${switch})
endforeach()
