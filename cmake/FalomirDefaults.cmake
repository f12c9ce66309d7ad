# Compiler settings shared by every target of ours.

include_guard(GLOBAL)

# The type of the working precision (FALOMIR_SOFT_EXTENDED).
include(FalomirExtended)

# Warnings as errors for our own code; strict floating-point evaluation (no
# contraction into fused operations, which would skip a rounding step).
function(falomir_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Werror
        -ffp-contract=off)
endfunction()
