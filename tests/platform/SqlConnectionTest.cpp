/*
 * Tests SqlConnection on a real database file that is made afresh for each test. The fixture's
 * table has one UNIQUE column, so inserting a value twice is the handy way to make a statement
 * fail, and stored() lists what survived in the order of insertion.
 */
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct SqlConnectionTest : testing::Test {
    SqlConnectionTest() {
        connection.open(folder.path("test.db"));
        connection.query("CREATE TABLE t (v UNIQUE)");
    }
    void insert(const SqlValue& value) { insertRow(connection, "t", {{"v", value}}); }
    QStringList stored() { return selectTexts(connection, "SELECT v FROM t ORDER BY rowid"); }

    TempFolder folder;
    SqlConnection connection;
};

TEST_F(SqlConnectionTest, BoundValuesComeBackUnchanged) {
    // The last value is not a number, which SQLite stores as NULL, so it reads back as null.
    const SqlValues values{"it's'); DROP TABLE t; --\n°", std::int64_t{1} << 60, 0.1, QString(),
                           notANumber};
    for (const SqlValue& value : values)
        insert(value);
    const SqlRows rows = connection.query("SELECT v AS value FROM t ORDER BY rowid");
    ASSERT_EQ(rows.size(), values.size());
    for (std::size_t index = 0; index < rows.size(); ++index)
        EXPECT_EQ(rows[index]["value"], values[index]);
    EXPECT_TRUE(rows.back()["value"].isNull());
}

TEST_F(SqlConnectionTest, MistakesRaise) {
    // SQLite may take an unknown name in double quotes for a string; here it has to be an error.
    EXPECT_THROW(connection.query("SELECT \"missing\" FROM t"), SqlError);
    EXPECT_THROW(connection.query("SELECT ?, ?", {1}), SqlError);
    EXPECT_THROW(SqlConnection().query("SELECT 1"), SqlError);
    for (const char* nothing : {"", " -- a comment"})
        EXPECT_THROW(connection.query(nothing), SqlError) << nothing;
}

TEST_F(SqlConnectionTest, AFailureUndoesItsOwnTransactionOrSavepointOnly) {
    const auto failing = [&] {
        insert(2);
        insert(2);
    };
    connection.transaction([&] {
        insert(1);
        // The inner transaction is a savepoint: its first 2 is undone with the duplicate, while 1
        // and the later 3 stay.
        EXPECT_THROW(connection.transaction(failing), SqlError);
        insert(3);
    });
    EXPECT_THROW(connection.transaction(failing), SqlError);
    EXPECT_THAT(stored(), ElementsAre("1", "3"));
}

TEST_F(SqlConnectionTest, NothingSlipsOutOfATransactionThatAFullDiskHasEnded) {
    // With SQLite's default pages of 4096 bytes the file may grow to 32,768, too little for the
    // long text.
    connection.query("PRAGMA max_page_count=8");
    const auto work = [&] {
        insert(1);
        try {
            insert(QString(100'000, 'x'));
        } catch (const SqlError& error) {
            EXPECT_TRUE(error.isStorageFailure());
        }
        // SQLite can roll back the whole transaction by itself when the disk is full. This insert
        // would then be committed on its own, so it must not be let through even though the work
        // caught the error.
        insert(2);
    };
    EXPECT_THROW(connection.transaction(work), SqlError);
    EXPECT_THAT(stored(), IsEmpty());
    insert(3);
    EXPECT_THAT(stored(), ElementsAre("3"));
}

TEST_F(SqlConnectionTest, AFileThatIsNoDatabaseIsLeftAlone) {
    const QByteArray rubbish(5000, 'x');
    const QString path = folder.write("damaged.db", rubbish);
    EXPECT_THROW(connection.open(path), SqlError);
    EXPECT_FALSE(connection.isOpen());
    // Opening must not write to a file before it is known to be a database.
    EXPECT_EQ(readFile(path), rubbish);
}

} // namespace
} // namespace signage
