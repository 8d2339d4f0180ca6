# Cross build for 32-bit arm phones: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake -DGAME_SYSROOT=DIR
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GAME_CROSS_TRIPLE arm-linux-gnueabihf)
set(GAME_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# GCC notes every argument whose passing changed in its 7.1; all of the game is built by one compiler.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
