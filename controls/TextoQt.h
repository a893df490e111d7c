#pragma once

#include <QString>

#include <string>

namespace sulvo {

// The program's own texts are UTF-8, in string literals and std::string; the widgets take QString.
inline QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace sulvo
