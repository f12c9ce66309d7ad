// The failure kinds. Every computation catches them all at its boundary.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace falomir {

class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number, or a number outside the extended range.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

class EMathError : public Exception {
  public:
    using Exception::Exception;
};

// A value too large for the type it is stored in.
class EOverflow : public EMathError {
  public:
    using EMathError::EMathError;
};

// A quotient with a zero divisor.
class EZeroDivide : public EMathError {
  public:
    using EMathError::EMathError;
};

// An operation without a defined result (0/0, infinity times zero).
class EInvalidOp : public EMathError {
  public:
    using EMathError::EMathError;
};

// The same kinds as a value. The computations fail on one run in several,
// and an exception costs them several times the run itself, so the steps
// they use (TryParseNumber, TryStoreDouble, TryDivide, TryStoreReal48)
// report a failure this way; ParseNumber and the other public forms throw
// the matching exception.
enum class Failure : std::uint8_t { kNone, kConvertError, kOverflow, kZeroDivide, kInvalidOp };

// A step's value, or the failure that stopped it.
template <typename T>
struct Checked {
    T value{};
    Failure failure = Failure::kNone;

    bool ok() const { return failure == Failure::kNone; }
};

// Sets `target` to the step's value if it succeeded, and says whether it
// did: a quantity whose store fails keeps its previous value.
template <typename T>
[[nodiscard]] bool Assign(T& target, const Checked<T>& result) {
    if (result.ok()) {
        target = result.value;
    }
    return result.ok();
}

[[noreturn]] inline void ThrowFailure(Failure failure) {
    switch (failure) {
        case Failure::kConvertError:
            throw EConvertError("not a number");
        case Failure::kOverflow:
            throw EOverflow("overflow");
        case Failure::kZeroDivide:
            throw EZeroDivide("division by zero");
        case Failure::kInvalidOp:
        case Failure::kNone:
            break;
    }
    throw EInvalidOp("invalid operation");
}

template <typename T>
T ValueOrThrow(const Checked<T>& checked) {
    if (!checked.ok()) {
        ThrowFailure(checked.failure);
    }
    return checked.value;
}

}  // namespace falomir
