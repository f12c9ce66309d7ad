// The failure kinds, and how a step reports one.
//
// A step that can fail (ParseNumber, StoreDouble, StoreReal48, Divide)
// returns a Checked<T>: its value, or the kind of failure that stopped it.
// The kinds keep the names the rules give them, EConvertError for a text
// that is no number and EOverflow, EZeroDivide and EInvalidOp for the
// arithmetic, but they are values, not exceptions: nothing in the core
// throws them, and there is no EMathError or Exception base to catch.
// A computation looks at each step's result and stops at the first failure,
// which is what catching every kind at its boundary did, with the same
// writes before the failure and the same message after it.
//
// Why values: the calculators fail on one run in several (a text that is no
// number, a value too large to store), and a thrown exception costs several
// times the whole run, where a failure reported this way costs no more than
// a result.
#pragma once

#include <cstdint>

namespace falomir {

enum class Failure : std::uint8_t {
    kNone,
    EConvertError,  // a text that is not a number, or one outside the extended range
    EOverflow,      // a value too large for the type it is stored in
    EZeroDivide,    // a quotient with a zero divisor
    EInvalidOp,     // an operation without a defined result (0/0, an unnormal operand)
};

// A step's value, or the failure that stopped it. A result left unread is a
// failure nobody sees, so discarding one is a warning (an error here).
template <typename T>
struct [[nodiscard]] Checked {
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

}  // namespace falomir
