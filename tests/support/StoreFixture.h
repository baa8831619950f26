#pragma once

#include "core/Properties.h"
#include "platform/SqlTable.h"
#include "store/LogDatabase.h"
#include "support/SimulatedPlatform.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace signage {

/// Settings for the server "cms.test", with every folder created inside `folder`.
Settings testSettings(const TempFolder& folder);

/// The messages under `code` that the log has been given and has not yet written or sent.
QStringList waitingMessages(const LogDatabase& log, int code);

/// The first column of a statement's rows as texts, with "NULL" for no value.
QStringList selectTexts(SqlConnection& connection, std::string_view statement);

/// The shared state on a simulated platform, with real folders.
class PropertiesFixture : public testing::Test, public SimulatedPlatform {
public:
    TempFolder folder;
    Properties properties{testSettings(folder), clock, random};
};

/// Adds an open event log and a content database with empty tables.
class StoreFixture : public PropertiesFixture {
public:
    StoreFixture();

    LogDatabase log{platform, properties};
    SqlConnection connection;
};

} // namespace signage
