# Which type carries the working precision, the x87 80-bit extended format.
#
# Where long double is that format (x86 with GCC or Clang) the hardware does;
# elsewhere the software type does, and FALOMIR_SOFT_EXTENDED=ON chooses it
# on x86 too. The software type is built only where what it rests on holds:
# double is IEEE binary64 (the double store and load), and the byte order is
# little-endian (the six-byte real is read and written through a 64-bit
# word). Its 128-bit steps need no unsigned __int128; without one they are
# done in 32-bit pieces.

include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::is_iec559);
static_assert(std::numeric_limits<long double>::digits == 64);
static_assert(std::numeric_limits<long double>::max_exponent == 16384);
static_assert(std::numeric_limits<long double>::min_exponent == -16381);
int main() { return 0; }
]] FALOMIR_LONG_DOUBLE_IS_X87_EXTENDED)

if(FALOMIR_LONG_DOUBLE_IS_X87_EXTENDED)
    set(falomir_soft_default OFF)
else()
    set(falomir_soft_default ON)
endif()
option(FALOMIR_SOFT_EXTENDED
       "Carry the 80-bit working precision in software (always where long double is not the x87 format)"
       ${falomir_soft_default})

if(NOT FALOMIR_SOFT_EXTENDED AND NOT FALOMIR_LONG_DOUBLE_IS_X87_EXTENDED)
    message(FATAL_ERROR
        "Falomir computes in the x87 80-bit extended format, and this compiler's "
        "long double is another format. Configure with -DFALOMIR_SOFT_EXTENDED=ON "
        "(the default here) to use the software type.")
endif()

if(FALOMIR_SOFT_EXTENDED)
    check_cxx_source_compiles([[
#include <bit>
#include <limits>
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(std::numeric_limits<double>::digits == 53);
static_assert(std::numeric_limits<double>::max_exponent == 1024);
static_assert(std::numeric_limits<double>::min_exponent == -1021);
static_assert(std::endian::native == std::endian::little);
int main() { return 0; }
]] FALOMIR_SOFT_EXTENDED_SUPPORTED)
    if(NOT FALOMIR_SOFT_EXTENDED_SUPPORTED)
        message(FATAL_ERROR
            "Falomir's software extended type needs IEEE binary64 doubles and a "
            "little-endian byte order, and this platform lacks one of them, so the "
            "program would not show the x87's digits. Build on x86, or on a "
            "little-endian platform with IEEE doubles (arm64, armhf, riscv64).")
    endif()
endif()
