#pragma once
// How GoogleTest prints Qt's texts and values in a failure message. Include this header instead of
// defining PrintTo in a test: one definition for the whole harness.
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (v.isNull()) *os << "Null";
    else *os << v.typeName() << "(\"" << v.toString().toStdString() << "\")";
}
