#pragma once

#include "platform/SqlConnection.h"
#include "store/AlertUploader.h"

namespace signage {

/// The event log. Its three entry points only queue: rows are written one every 250 ms and echoed
/// to stderr, and whatever still waits when the process ends is lost.
class LogDatabase {
public:
    LogDatabase(const Platform& platform, Properties& properties);

    /// Opens the file and keeps its newest 500 rows. A failure is reported, not raised, and the
    /// next row to be written tries again; uploads go on meanwhile.
    void start();

    /// Writes a row, and uploads it too when its code is a critical error or a notification.
    void writeLog(int code, const QString& message);

    /// These two upload any code and write no row.
    void addCriticalError(int code, const QString& message);
    void addNotification(int code, const QString& message);

    const std::deque<ProcessLog>& waitingRows() const { return queue; }
    const std::deque<PlayerAlert>& waitingUploads() const { return uploader.waiting(); }

private:
    void writeNext();

    Clock& clock;
    Diagnostics& diagnostics;
    Properties& properties;
    SqlConnection connection;
    std::deque<ProcessLog> queue;
    AlertUploader uploader;
    Timer mainTmr;
};

} // namespace signage
