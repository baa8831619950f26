#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"
#include "platform/SqlTable.h"

namespace signage {

class LogDatabase;
class Properties;
struct DisplayInfo;

/// Moves the display info between the server's record, its row in `displayInfo` and the shared
/// state.
class DisplayConfiguration {
public:
    /// `onApplied` runs each time a display info, stored or fresh, has come into force.
    DisplayConfiguration(const Platform& platform, SqlConnection& connection,
                         Properties& properties, LogDatabase& log, std::function<void()> onApplied);

    /// Takes up the stored row if it names a schedule type and a size, and has a fresh copy asked
    /// for. The server hears of an unusable row once in a run.
    bool displayInfoValid();

    /// Applies and stores a fresh display info. A failure to store it is logged, not raised.
    void setDisplayInfo(const DisplayInfo& info);

private:
    bool store(const SqlFields& columns);
    void reportInvalid(const QString& reason);

    Diagnostics& diagnostics;
    SqlConnection& connection;
    Properties& properties;
    LogDatabase& log;
    std::function<void()> onApplied;
    FormRequest notifyBadDisplayInfo;
    bool badDisplayInfoSent = false;
};

} // namespace signage
