// The failure kinds. Every computation catches them all at its boundary.
#pragma once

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

}  // namespace falomir
