#include "platform/Numbers.h"

#include <QLocale>

#include <cmath>

namespace signage {

double toNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.startsWith(u"0x", Qt::CaseInsensitive)
                             ? static_cast<double>(text.toULongLong(&ok, 16))
                             : text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : notANumber;
}

std::int32_t toInt32(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, 4294967296.0)));
}

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

QString numberText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (value == 0)
        return "0";
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace signage
