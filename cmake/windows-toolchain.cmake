# Cross-builds for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: the posix
# thread model, which std::thread needs). Used for Qt itself (scripts/qt-windows.sh) and for the
# program (the windows preset); ZW_QT_WINDOWS in the environment names the Qt that script built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZW_MINGW_TRIPLET}-windres)

# Libraries and headers come from the mingw-w64 tree and the cross-built Qt, programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZW_MINGW_TRIPLET})
if(DEFINED ENV{ZW_QT_WINDOWS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{ZW_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
