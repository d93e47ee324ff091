#pragma once
// The system's own texts (captions, labels, list entries, box texts) are UTF-8 string data on the
// logic's side and QString on the widgets' side; these two are the only crossings.

#include <QString>
#include <string>
#include <string_view>

namespace hygro::ui {

inline QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string StdText(const QString& text) {
    return text.toStdString();
}

}  // namespace hygro::ui
