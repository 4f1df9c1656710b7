# Cross-building the Windows front end on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S src/windows -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread variant: GoogleTest needs std::thread and std::mutex, which the win32 variant lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PARZELLA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PARZELLA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARZELLA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PARZELLA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PARZELLA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One exe that needs no DLL beyond the system's: the C and C++ runtimes and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
