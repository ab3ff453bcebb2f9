// The edge between the core's UTF-8 std::string and Qt's QString.
#pragma once

#include <QString>
#include <string>

namespace hakorune {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

}  // namespace hakorune
