/*
 * Loads small player.ini files from a temporary folder to pin down how Settings reads values and
 * how it words its errors. One test covers what is kept, trimmed or filled in; the other goes
 * through broken lines.
 */
#include "platform/Settings.h"

#include "support/Printers.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using namespace testing;

TEST(Settings, ReadsValuesAsWrittenAndFillsInDefaults) {
    const TempFolder folder;
    // Line ends are mixed on purpose. Semicolons, backslashes and equals signs within a value
    // stay, quotes around one go, and a relative folder is resolved against the file's own.
    const Settings settings = Settings::load(folder.write(
        "player.ini",
        "\xEF\xBB\xBF; comment\r\nserverHost = cms.test:8443\r\nweatherKey=A.B, c\\d;=\n"
        "permittedPeers=10.0.0.7, fd00::/8\nstorageFolder=\"my data\"\n"));
    EXPECT_EQ(settings.serverHost, "cms.test:8443");
    EXPECT_EQ(settings.weatherKey, "A.B, c\\d;=");
    EXPECT_THAT(settings.permittedPeers, ElementsAre("10.0.0.7", "fd00::/8"));
    EXPECT_EQ(settings.storageFolder, folder.path("my data"));
    EXPECT_EQ(settings.commandPort, 9002);
    EXPECT_EQ(settings.externalStorageFolder, "/sdcard");
}

TEST(Settings, AnErrorNamesTheKeyAndNeverTheValue) {
    // An unknown key is an error too, so a misspelling cannot pass unnoticed. A line without an
    // equals sign has no key to name, so its number is given, counting the valid first line.
    const std::pair<const char*, const char*> cases[] = {
        {"serverHost=", "serverHost"},
        {"serverHost=https://secret", "serverHost"},
        {"serverHost=secret:port", "serverHost"},
        {"commandPort=70000", "commandPort"},
        {"permittedPeers=secret", "permittedPeers"},
        {"permittedPeers=10", "permittedPeers"},
        {"documentsFolder=", "documentsFolder"},
        {"wetherKey=secret", "wetherKey"},
        {"weatherKey secret", "line 2"},
    };
    const TempFolder folder;
    for (const auto& [line, named] : cases) {
        const QString file = folder.write("player.ini", QByteArray("serverHost=cms.test\n") + line);
        EXPECT_THAT([&] { Settings::load(file); },
                    ThrowsMessage<SettingsError>(AllOf(HasSubstr(named), Not(HasSubstr("secret")))))
            << line;
    }
}

} // namespace
} // namespace signage
