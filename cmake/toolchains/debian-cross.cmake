# A Debian cross build: the GNU cross compilers of one target triplet
# (g++-TRIPLET), that target's libraries under /usr/TRIPLET, and its
# programs run under qemu-user, so ctest runs the tests as they would run on
# that machine. Included by the per-architecture files beside it, which set
# FALOMIR_CROSS_TRIPLET, FALOMIR_CROSS_PROCESSOR and FALOMIR_CROSS_QEMU.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${FALOMIR_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${FALOMIR_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FALOMIR_CROSS_TRIPLET}-g++)

set(falomir_cross_sysroot /usr/${FALOMIR_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH ${falomir_cross_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user-static runs the target's programs without binfmt_misc (which a
# container or CI machine may not have); -L points its loader at the
# target's libc. A missing emulator stops the configure here rather than
# leaving every test to fail on an exec format error.
find_program(FALOMIR_CROSS_EMULATOR ${FALOMIR_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FALOMIR_CROSS_EMULATOR} -L ${falomir_cross_sysroot})
