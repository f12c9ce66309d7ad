# Compiler settings shared by every target of ours.

include_guard(GLOBAL)

# The type of the working precision (FALOMIR_SOFT_EXTENDED).
include(FalomirExtended)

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
