#pragma once
// The program builds captions with Windows line ends (CR LF, or a lone CR); Qt labels break
// lines at LF.

#include <QString>

#include <string>

namespace korvane::ui {

inline QString CaptionText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace korvane::ui
