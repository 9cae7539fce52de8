# Cross-builds Windows x64 programs with Debian's mingw-w64 (the "posix" thread model, which gives
# std::thread and std::mutex) and runs them under Wine, so that ctest runs the Windows test
# programs on this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static programs: one .exe that runs on a bare Windows, without libstdc++ or winpthread DLLs
# beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts its loader under /usr/lib/wine; the "wine" package adds wrappers
# on the PATH. The loader runs the programs through a script that keeps Wine's prefix inside the
# build folder and makes it once, before the first test.
find_program(KORVANE_WINE64 NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
if(KORVANE_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine ${KORVANE_WINE64})
endif()
