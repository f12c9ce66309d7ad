# armhf (Debian's g++-arm-linux-gnueabihf), run under qemu-arm-static.
set(FALOMIR_CROSS_TRIPLET arm-linux-gnueabihf)
set(FALOMIR_CROSS_PROCESSOR armv7l)
set(FALOMIR_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
