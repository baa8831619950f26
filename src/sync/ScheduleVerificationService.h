#pragma once

#include "core/ServiceLocations.h"
#include "platform/SqlValue.h"
#include "sync/EnhnacedVerificationService.h"

namespace signage {

class Database;
class MediaVerificationService;
struct Platform;

/// What the schedule verification asks of the command service.
struct VerificationCommands {
    /// Queues "BASICSCHEDULE" "SYNC" with reference ID 0.
    std::function<void()> queueSync;
    /// Restarts `verifyTimer`, which makes one further attempt.
    std::function<void()> restartVerifyTimer;
};

/// Opens the verification chain: compares the stored schedules with the server's list, asks for
/// the server's own verdict, and then hands over to the media verification.
class ScheduleVerificationService {
public:
    ScheduleVerificationService(const Platform& platform, VerificationCommands commandsService,
                                Database& database, Properties& properties,
                                MediaVerificationService& mediaVerificationService);

    /// One attempt. Six may be sent; the budget is refilled by ten minutes without a send.
    void verifySchedule(const QString& displaySerialID);

private:
    void onScheduleList(const XmlElement& reply);
    void onScheduleListFault();
    void runMasterVerification();
    void doubleCheck();
    void onActiveCount(const XmlElement& count);
    void logAndVerifyAgain(int code, const QString& message);

    Clock& clock;
    VerificationCommands commandsService;
    Database& mainDatabase;
    Properties& playerProperties;
    MediaVerificationService& mediaVerificationService;
    FormRequest getAdvertisementsService;
    FormRequest doubleCheckService;
    EnhnacedVerificationService enhancedVerificationService;
    /// The one chosen last, which serves in the player modes that have none of their own.
    Endpoint scheduleEndpoint;
    /// As stored at the latest send.
    SqlRows currentSchedule;
    /// On the monotonic clock, so that setting the time back cannot hold up the verification.
    Millis lastVerify;
    int triesLeft;
};

} // namespace signage
