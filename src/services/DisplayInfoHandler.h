#pragma once

#include "core/CommandTags.h"
#include "services/DisplayInformationService.h"

namespace signage {

class Database;
struct DisplayInfo;

/// Fetches the display info and has it stored. An unusable reply is asked for again after 30 s.
class DisplayInfoHandler {
public:
    /// After each display info it announces completion and, when public alerts are enabled, calls
    /// `refreshAlerts`.
    DisplayInfoHandler(const Platform& platform, Database& database, Properties& properties,
                       CompletionNotifier notifyComplete, std::function<void()> refreshAlerts);

    void getDisplayInfo();

private:
    void displayInfoResult(const XmlElement& reply);
    void accept(DisplayInfo info);
    QString storedSerialID();

    Diagnostics& diagnostics;
    Database& database;
    Properties& playerProperties;
    CompletionNotifier notifyComplete;
    std::function<void()> refreshAlerts;
    DisplayInformationService getDisplayInfoService;
    Timer retryTimer;
};

} // namespace signage
