# Compiler settings shared by every target of ours.

include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

# The program's digits are defined by the x87 80-bit extended format. Refuse
# any platform whose long double is something else (double, or IEEE quad).
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::is_iec559);
static_assert(std::numeric_limits<long double>::digits == 64);
static_assert(std::numeric_limits<long double>::max_exponent == 16384);
static_assert(std::numeric_limits<long double>::min_exponent == -16381);
int main() { return 0; }
]] FALOMIR_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT FALOMIR_LONG_DOUBLE_IS_X87_EXTENDED)
    message(FATAL_ERROR
        "Falomir needs long double to be the x87 80-bit extended format "
        "(64-bit significand, 15-bit exponent), as on x86-64 with GCC or Clang. "
        "This compiler/platform uses another format, so the program would show "
        "different digits. Build on x86-64 Linux.")
endif()

# Warnings as errors for our own code (a distribution's newer compiler may
# warn where this one does not: it builds with FALOMIR_WERROR=OFF); strict
# floating-point evaluation (no contraction into fused operations, which
# would skip a rounding step).
option(FALOMIR_WERROR "Treat compiler warnings in Falomir's own code as errors" ON)
function(falomir_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic $<$<BOOL:${FALOMIR_WERROR}>:-Werror>
        -ffp-contract=off)
endfunction()
