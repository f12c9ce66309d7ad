# riscv64 (Debian's g++-riscv64-linux-gnu), run under qemu-riscv64-static.
set(FALOMIR_CROSS_TRIPLET riscv64-linux-gnu)
set(FALOMIR_CROSS_PROCESSOR riscv64)
set(FALOMIR_CROSS_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
