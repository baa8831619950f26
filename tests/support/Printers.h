/*
 * Spells out strings, points, sizes and SQL values in test messages. Each overload sits in the
 * namespace of its argument's type, through which the lookup finds it: global for Qt's types,
 * `signage` for `SqlValue`.
 */
#pragma once

#include "platform/SqlValue.h"

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <ostream>

// GoogleTest finds these by name, and prints raw bytes without them.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(QPointF point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(QSizeF size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace signage {

// NULL appears without quotes, as do texts.
inline void PrintTo(const SqlValue& value, std::ostream* out) {
    *out << value.text().value_or("NULL").toStdString();
}

} // namespace signage
