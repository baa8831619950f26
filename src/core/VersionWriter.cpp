#include "core/VersionWriter.h"

#include "core/Properties.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"

#include <QDir>

namespace signage {

QString versionNumber() {
    return SIGNAGE_VERSION;
}

void VersionWriter::outputVersionData() const {
    diagnostics.attempt("The version file cannot be written", [this] {
        const QString& folder = properties.settings.documentsFolder;
        QDir().mkpath(folder);
        replaceFile(folder + "/player.txt",
                    QByteArray::number(versionNumber().section('.', 0, 0).toInt()));
    });
}

} // namespace signage
