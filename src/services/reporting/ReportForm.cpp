#include "services/reporting/ReportForm.h"

namespace signage {

QString reportLine(QStringList fields) {
    // The format has no escapes: a separator in a file name would forge or spoil lines.
    for (QString& field : fields)
        field.replace('\\', '_').replace('\n', '_').replace('\r', '_');
    return fields.join('\\') + '\\';
}

} // namespace signage
