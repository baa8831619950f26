#include "app/EnrolmentFile.h"

#include "support/Printers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace signage {
namespace {

TEST(EnrolmentFile, GivesTheSecondFieldAsWrittenUnlessTheFirstReadsAsMinusOne) {
    const TempFolder folder;
    EXPECT_EQ(readEnrolmentFile(folder.path()), std::nullopt);

    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"57,SER1\n", "SER1\n"},
        {"abc, 00123e5,more", " 00123e5"},
        {"-10,S", "S"},
        {"7,", ""},
        {"", std::nullopt},
        {"SER1", std::nullopt},
        {"-1,S", std::nullopt},
        {" -01x,S", std::nullopt},
        {"\xEF\xBB\xBF-1,S", std::nullopt},
    };
    for (const auto& [content, serialID] : cases) {
        folder.write("display_details.txt", content);
        EXPECT_EQ(readEnrolmentFile(folder.path()), serialID) << content;
    }
}

} // namespace
} // namespace signage
