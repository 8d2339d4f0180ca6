# Cross build for arm64 phones: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGAME_SYSROOT=DIR
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GAME_CROSS_TRIPLE aarch64-linux-gnu)
set(GAME_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
