// The core's texts and the windows' tables are UTF-8; Qt shows QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace falomir::ui {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace falomir::ui
