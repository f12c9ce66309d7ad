// Checks of the core's own invariants, such as the room left in a fixed
// buffer. They run in builds without NDEBUG (the Debug builds: asan and fuzz)
// and compile to nothing in optimised builds.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace falomir::detail {

[[noreturn]] inline void InvariantFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace falomir::detail

#ifdef NDEBUG
// Unevaluated, so that names used only here still count as used.
#define FALOMIR_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define FALOMIR_ASSERT(condition)       \
    ((condition) ? static_cast<void>(0) \
                 : ::falomir::detail::InvariantFailed(#condition, __FILE__, __LINE__))
#endif
