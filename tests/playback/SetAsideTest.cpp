#include "platform/Files.h"
#include "playback/SetAsideMedia.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

struct Case {
    const char* name;
    /// As the process left it at its deaths.
    QByteArray record;
    QByteArray list;
    QByteArray recordAfter;
    QByteArray listAfter;
};

const Case cases[] = {
    {"two deaths in a row at one item", "6 a.mp4\n11 a.mp4\n", "", "", "a.mp4\n"},
    {"the second at another item", "6 a.mp4\n6 b.mp4\n", "", "6 b.mp4\n", ""},
    {"one death", "6 a.mp4\n", "", "6 a.mp4\n", ""},
    {"two with nothing on screen", "6 \n6 \n", "", "6 \n", ""},
    {"a doodle's, beside one set aside before", "6 doodle 4\tx.png\n6 doodle 4\tx.png\n", "a.mp4\n",
     "", "a.mp4\ndoodle 4\tx.png\n"},
};

class SetAside : public PropertiesFixture {
public:
    QByteArray stored(const char* name) const {
        return readFile(properties.getNewFileLocation(name)).value_or("");
    }
};

// Only two deaths in a row at the same item set it aside; the record then starts afresh, or keeps
// the last death for the next to be compared with.
TEST_F(SetAside, TwoDeathsInARowAtOneItemSetItAside) {
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        folder.write("storage/" + QString(SetAsideMedia::recordFile), tried.record);
        folder.write("storage/" + QString(SetAsideMedia::listFile), tried.list);
        const SetAsideMedia setAside(properties.storage, diagnostics);
        EXPECT_EQ(stored(SetAsideMedia::recordFile), tried.recordAfter);
        EXPECT_EQ(stored(SetAsideMedia::listFile), tried.listAfter);
    }
}

} // namespace
} // namespace signage
