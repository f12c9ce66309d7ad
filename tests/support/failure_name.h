// The name of a failure kind, as test messages and the model check's
// answers spell it.
#pragma once

#include <string_view>

#include "core/errors.h"

namespace falomir::testing {

constexpr std::string_view FailureName(Failure failure) {
    switch (failure) {
        case Failure::kNone:
            return "no failure";
        case Failure::EConvertError:
            return "EConvertError";
        case Failure::EOverflow:
            return "EOverflow";
        case Failure::EZeroDivide:
            return "EZeroDivide";
        case Failure::EInvalidOp:
            return "EInvalidOp";
    }
    return "an unknown failure";
}

}  // namespace falomir::testing
