# arm64 (Debian's g++-aarch64-linux-gnu), run under qemu-aarch64-static.
set(FALOMIR_CROSS_TRIPLET aarch64-linux-gnu)
set(FALOMIR_CROSS_PROCESSOR aarch64)
set(FALOMIR_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
