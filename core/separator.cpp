/*
 * Holds one separator of one to four bytes for the whole program in a function-local static, which
 * starts as "." and is replaced once the first character's UTF-8 form has been checked.
 * DecimalSeparator returns a view into that storage, so a later set changes the bytes under views
 * already handed out.
 */
#include "core/separator.h"

#include <array>
#include <cstddef>

namespace falomir {

namespace {

// Length of the UTF-8 sequence that starts `text`, or 0 when it is malformed.
std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // A sequence cut short is malformed; this also keeps the loop below inside text.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes have the form 10xxxxxx: E2 82 AC passes with length 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

struct Separator {
    std::array<char, 4> chars{'.'};
    std::size_t size = 1;
};

Separator& Current() {
    static Separator separator;
    return separator;
}

}  // namespace

std::string_view DecimalSeparator() {
    const Separator& separator = Current();
    return {separator.chars.data(), separator.size};
}

void SetDecimalSeparator(std::string_view symbol) {
    Separator& separator = Current();
    const std::size_t length = FirstCharacterLength(symbol);
    if (length == 0) {
        separator = Separator{};
        return;
    }
    // Bytes past length may keep older values; size hides them.
    for (std::size_t i = 0; i < length; ++i) {
        separator.chars[i] = symbol[i];
    }
    separator.size = length;
}

}  // namespace falomir
