/*
 * Feeds text entries, as the server search would collect them, into ServerEntryList and checks
 * what comes back out. One half covers splitting an entry into address, name, ports and version,
 * where fields that the entry lacks must leave the caller's variables alone. The other half covers
 * the list as a whole: which entries count as duplicates, and how rows get longer captions until
 * they can be told apart. Every test builds its own list, so no state passes between them.
 */
#include "ServerEntryList.h"

#include "CaseName.h"
#include "Exception.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* entry;
    // For a field the entry does not supply, the expected value is the test body's starting value
    // ("kept" or -1), not an empty one.
    const char* name;
    const char* version;
    int mainPort;
    int adminPort;
    const char* address;
};

// GoogleTest finds this by the type of its argument, so a failing case is reported by its entry
// text instead of the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.entry;
}

class ParseServerEntryTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseServerEntryTest, ReadsTheFieldsOfAnEntry) {
    const ParseCase& c = GetParam();
    ServerEntryList list;
    list.add(QString::fromUtf8(c.entry));
    // Starting values no entry contains, so a field that was written can be told from one left
    // alone. The address differs: no case expects "stale", so it must be overwritten even when the
    // entry has no equals sign.
    QString name = "kept", version = "kept", address = "stale";
    int mainPort = -1, adminPort = -1;
    list.ParseServerEntry(0, name, version, mainPort, adminPort, address);
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(version, QString::fromUtf8(c.version));
    EXPECT_EQ(mainPort, c.mainPort);
    EXPECT_EQ(adminPort, c.adminPort);
    EXPECT_EQ(address, QString::fromUtf8(c.address));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ParseServerEntryTest,
    testing::Values(
        ParseCase{"10.213.0.20=dbsFoundD:SHOP1`22007~22008#4.42 Build 1", "SHOP1", "4.42 Build 1",
                  22007, 22008, "10.213.0.20"},
        // Without a number sign the admin port runs to the end and the version is untouched.
        ParseCase{"10.213.0.17=dbsFound:TILL`5432~5433", "TILL", "kept", 5432, 5433, "10.213.0.17"},
        // "dbsFound" alone yields the address only.
        ParseCase{"10.213.0.20=dbsFound", "kept", "kept", -1, -1, "10.213.0.20"},
        ParseCase{"no separators at all", "kept", "kept", -1, -1, ""},
        // The version runs to the end, number signs and all.
        ParseCase{"1.2.3.4=dbsFoundD:A`1~2#v#2", "A", "v#2", 1, 2, "1.2.3.4"}),
    namedBy([](const ParseCase& c) { return c.entry; }));

TEST(ParseServerEntry, IndexOutOfRangeClearsOnlyTheAddress) {
    ServerEntryList list;
    list.add("1.2.3.4=dbsFound:A`1~2");
    QString name = "n", version = "v", address = "a";
    int mainPort = 7, adminPort = 8;
    // With one entry the valid index is 0, so 1 is the first index past the end.
    list.ParseServerEntry(1, name, version, mainPort, adminPort, address);
    EXPECT_EQ(address, "");
    EXPECT_EQ(name, "n");
    EXPECT_EQ(mainPort, 7);
}

TEST(ParseServerEntry, PortThatIsNotANumberRaisesConversionError) {
    // In turn: a word, an empty admin port, a number beyond the range of int, and a trailing blank
    // after the digits.
    for (const char* entry : {"1.2.3.4=dbsFound:A`port~2", "1.2.3.4=dbsFound:A`1~",
                              "1.2.3.4=dbsFound:A`99999999999~2", "1.2.3.4=dbsFound:A`1 ~2"}) {
        ServerEntryList list;
        list.add(entry);
        QString name, version, address;
        int mainPort = 0, adminPort = 0;
        EXPECT_THROW(list.ParseServerEntry(0, name, version, mainPort, adminPort, address),
                     EConvertError)
            << entry;
    }
}

TEST(ServerEntryList, EqualEntriesIgnoringCaseAreHeldOnce) {
    ServerEntryList list;
    EXPECT_TRUE(list.add("1.2.3.4=dbsFound:SHOP1`1~2#a"));
    EXPECT_FALSE(list.add("1.2.3.4=DBSFOUND:shop1`1~2#A"));
    // Differs from the first entry in the version alone, which is enough for an entry of its own.
    EXPECT_TRUE(list.add("1.2.3.4=dbsFound:SHOP1`1~2#b"));
    EXPECT_EQ(list.count(), 2);
}

TEST(ServerEntryList, CaptionShowsNameAndAddress) {
    ServerEntryList list;
    list.add("10.213.0.20=dbsFoundD:SHOP1`22007~22008#4.42");
    EXPECT_EQ(list.caption(0), "SHOP1  (10.213.0.20)");
}

TEST(ServerEntryList, RowsStayOneToOneWithEntriesWhenCaptionsAreEqual) {
    ServerEntryList list;
    list.add("10.213.0.11=dbsFoundD:SHOP1`22007~22008#4.42");
    list.add("10.213.0.12=dbsFoundD:SHOP2`22007~22008#4.42");
    list.add("10.213.0.11=dbsFoundD:SHOP1`23007~23008#4.42");
    list.add("10.213.0.11=dbsFoundE:shop1`23007~23008#4.42");
    const QStringList rows = list.rowCaptions();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1), "SHOP2  (10.213.0.12)");
    // Rows 0, 2 and 3 share a caption when case is ignored, so ports and version are added. Rows 2
    // and 3 are still equal after that and also get their position counted from one: index 2 gives
    // [3].
    EXPECT_EQ(rows.at(0), "SHOP1  (10.213.0.11)  port 22007/22008 4.42");
    EXPECT_EQ(rows.at(2), "SHOP1  (10.213.0.11)  port 23007/23008 4.42  [3]");
    EXPECT_EQ(rows.at(3), "shop1  (10.213.0.11)  port 23007/23008 4.42  [4]");
}

} // namespace
