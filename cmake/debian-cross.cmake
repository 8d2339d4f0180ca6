# Shared by the cross toolchain files: Debian's cross compiler for GAME_CROSS_TRIPLE,
# against a sysroot of Debian's own packages for that CPU (scripts/cross-sysroot.sh makes
# one). Pass -DGAME_SYSROOT=DIR or set it in the environment.
set(GAME_SYSROOT "$ENV{GAME_SYSROOT}" CACHE PATH "Sysroot of the target CPU's Debian packages")
if(NOT IS_DIRECTORY "${GAME_SYSROOT}")
  message(FATAL_ERROR "GAME_SYSROOT (${GAME_SYSROOT}) is not a directory; scripts/cross-sysroot.sh makes one")
endif()
# try_compile projects read this file again and need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GAME_SYSROOT)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GAME_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${GAME_CROSS_TRIPLE}-g++)
set(CMAKE_SYSROOT ${GAME_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE ${GAME_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${GAME_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${GAME_SYSROOT}/usr/lib/${GAME_CROSS_TRIPLE}/pkgconfig:${GAME_SYSROOT}/usr/share/pkgconfig)
# The test programs run under user-mode emulation, their libraries taken from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${GAME_CROSS_QEMU} -L ${GAME_SYSROOT})
