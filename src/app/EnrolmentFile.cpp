/*
 * Extracts the serial ID from a small comma-separated text file.
 */
#include "app/EnrolmentFile.h"

#include "platform/Files.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace signage {

std::optional<QString> readEnrolmentFile(const QString& externalStorageFolder) {
    const QByteArray bytes =
        readFile(externalStorageFolder + "/display_details.txt").value_or(QByteArray());
    // A byte order mark decides the encoding; without a recognised one the text is read as UTF-8.
    QStringDecoder decode(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QStringList fields = QString(decode(bytes)).split(',');

    // Matches "-1" and " -001" but not "-12", because no digit may follow. A missing or empty file
    // yields one empty field and fails the size test.
    static const QRegularExpression minusOne(R"(\A\s*-0*1(?!\d))");
    if (fields.size() < 2 || fields[0].contains(minusOne))
        return std::nullopt;
    return fields[1];
}

} // namespace signage
