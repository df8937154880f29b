# Cross build for 64-bit Windows with Debian's mingw-w64, posix thread model (std::thread works).
# Everything links statically, so the programs need only Windows' own DLLs. Tests run under Wine
# through scripts/wine-run.sh, which ctest uses as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVO_MINGW}-windres)
set(CMAKE_AR ${TARVO_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARVO_MINGW}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${TARVO_MINGW}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TARVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

get_filename_component(TARVO_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVO_SOURCE_ROOT}/scripts/wine-run.sh)
