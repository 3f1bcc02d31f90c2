#include "ResponseCollector.h"

#include "CaseName.h"
#include "DiscoveryProtocol.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscoveryProtocol, RequestIsAsciiWithQuestionMarksForOtherCharacters) {
    EXPECT_EQ(DiscoveryProtocol::buildRequest("HVN"), QByteArray("Helloooo dbserver:HVN"));
    EXPECT_EQ(DiscoveryProtocol::buildRequest("HVN").size(), 21);
    EXPECT_EQ(DiscoveryProtocol::buildRequest(""), QByteArray("Helloooo dbserver"));
    EXPECT_EQ(DiscoveryProtocol::buildRequest(QString::fromUtf8("H\u00e9\u20ac")),
              QByteArray("Helloooo dbserver:H??"));
}

TEST(DiscoveryProtocol, BytesAbove127DecodeAsReplacementCharacters) {
    const QString text = DiscoveryProtocol::decodeDatagram(QByteArray("a\0\xff", 3));
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1), QChar(0));
    EXPECT_EQ(text.at(2), QChar(QChar::ReplacementCharacter));
}

struct Datagram {
    const char* text;
    const char* source;
};

struct CollectCase {
    const char* label;
    bool setupMode;
    const char* defaultServer;
    std::vector<Datagram> datagrams;
    int entries;
    int serverIndex;
};

void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << c.label;
}

class ResponseCollectorTest : public testing::TestWithParam<CollectCase> {};

TEST_P(ResponseCollectorTest, ListsAndChoosesAsTheAnswersSay) {
    const CollectCase& c = GetParam();
    ResponseCollector collector;
    collector.setSetupMode(c.setupMode);
    collector.setDefaultServer(c.defaultServer);
    collector.startAttempt();
    for (const Datagram& d : c.datagrams)
        collector.handleDatagram(QByteArray(d.text), d.source);
    EXPECT_EQ(collector.entries().count(), c.entries);
    EXPECT_EQ(collector.serverIndex(), c.serverIndex);
    EXPECT_EQ(collector.responseCount(), int(c.datagrams.size()));
}

const char* const kShop1 = "dbsFoundD:SHOP1`22007~22008#4.42";
const char* const kShop2 = "dbsFoundD:SHOP2`22007~22008#4.42";

INSTANTIATE_TEST_SUITE_P(
    Answers, ResponseCollectorTest,
    testing::Values(
        CollectCase{"same answer twice",
                    false,
                    "",
                    {{kShop1, "10.213.0.11"}, {kShop1, "10.213.0.11"}},
                    1,
                    -1},
        CollectCase{"same server, other version",
                    false,
                    "",
                    {{kShop1, "10.213.0.11"}, {"dbsFoundD:SHOP1`22007~22008#4.43", "10.213.0.11"}},
                    2,
                    -1},
        CollectCase{"X in normal mode", false, "", {{"dbsFoundX:SHOP1`1~2", "10.213.0.11"}}, 0, -1},
        CollectCase{"X in set-up mode", true, "", {{"dbsFoundX:SHOP1`1~2", "10.213.0.11"}}, 1, -1},
        CollectCase{"marker alone", false, "", {{"dbsFound", "10.213.0.11"}}, 1, -1},
        CollectCase{"not an answer", false, "", {{"dbsfound:SHOP1`1~2", "10.213.0.11"}}, 0, -1},
        CollectCase{
            "ports not numbers", false, "SHOP1", {{"dbsFoundD:SHOP1`abc~2", "10.213.0.11"}}, 0, -1},
        CollectCase{"default matched",
                    false,
                    "SHOP2",
                    {{kShop1, "10.213.0.11"}, {kShop2, "10.213.0.12"}},
                    2,
                    1},
        CollectCase{"default is a part of a longer name",
                    false,
                    "SHOP1",
                    {{"dbsFoundD:SHOP10`1~2", "10.213.0.13"}},
                    1,
                    0},
        CollectCase{
            "default compared with letter case", false, "shop1", {{kShop1, "10.213.0.11"}}, 1, -1},
        CollectCase{"default ambiguous",
                    false,
                    "SHOP1",
                    {{kShop1, "10.213.0.11"}, {"dbsFoundD:SHOP10`1~2", "10.213.0.13"}},
                    2,
                    -2},
        CollectCase{"repeated default answer stays chosen",
                    false,
                    "SHOP1",
                    {{kShop1, "10.213.0.11"}, {kShop1, "10.213.0.11"}},
                    1,
                    0},
        CollectCase{"third match after ambiguity",
                    false,
                    "SHOP1",
                    {{kShop1, "10.213.0.11"},
                     {"dbsFoundD:SHOP10`1~2", "10.213.0.13"},
                     {"dbsFoundD:SHOP11`1~2", "10.213.0.14"}},
                    3,
                    2}),
    namedBy([](const CollectCase& c) { return c.label; }));

TEST(ResponseCollector, TracesEveryDatagramAndRejectedAnswers) {
    ResponseCollector collector;
    collector.startAttempt();
    auto outcome = collector.handleDatagram("hello", "10.213.0.19");
    EXPECT_FALSE(outcome.isAnswer);
    ASSERT_EQ(outcome.traceLines.size(), 1);
    EXPECT_EQ(outcome.traceLines.at(0), "Response 1: hello   Server IP: 10.213.0.19");
    outcome = collector.handleDatagram("dbsFound:S`x~1", "10.213.0.19");
    EXPECT_TRUE(outcome.isAnswer);
    ASSERT_EQ(outcome.traceLines.size(), 2);
    EXPECT_EQ(outcome.traceLines.at(1), "Response 2 not listed: 'x' is not a valid integer value");
}

TEST(ResponseCollector, StartAttemptForgetsThePreviousAttempt) {
    ResponseCollector collector;
    collector.setDefaultServer("SHOP1");
    collector.handleDatagram(kShop1, "10.213.0.11");
    collector.startAttempt();
    EXPECT_EQ(collector.entries().count(), 0);
    EXPECT_EQ(collector.serverIndex(), -1);
    EXPECT_EQ(collector.responseCount(), 0);
}

} // namespace
