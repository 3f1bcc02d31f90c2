/*
 * Checks the text side of the discovery without any socket: how a request is built, how a datagram
 * is decoded, and how ResponseCollector turns answers into a server list and a choice. Datagrams
 * are handed to handleDatagram as bytes with a sender address, and the collector's entries, index,
 * count and trace lines are compared afterwards. Its state builds up from call to call until
 * startAttempt clears it, so the order of the datagrams is part of a test.
 */
#include "ResponseCollector.h"

#include "CaseName.h"
#include "DiscoveryProtocol.h"

#include <gtest/gtest.h>

namespace {

// The fixed part with its colon has 18 characters, and HVN makes it 21. An empty name drops the
// colon as well. Replacement goes by character, not by UTF-8 byte: the two accented or currency
// characters give two question marks, although they take five bytes.
TEST(DiscoveryProtocol, RequestIsAsciiWithQuestionMarksForOtherCharacters) {
    EXPECT_EQ(DiscoveryProtocol::buildRequest("HVN"), QByteArray("Helloooo dbserver:HVN"));
    EXPECT_EQ(DiscoveryProtocol::buildRequest("HVN").size(), 21);
    EXPECT_EQ(DiscoveryProtocol::buildRequest(""), QByteArray("Helloooo dbserver"));
    EXPECT_EQ(DiscoveryProtocol::buildRequest(QString::fromUtf8("H\u00e9\u20ac")),
              QByteArray("Helloooo dbserver:H??"));
}

TEST(DiscoveryProtocol, BytesAbove127DecodeAsReplacementCharacters) {
    // The length is given because the array would otherwise end at the zero byte. That byte has to
    // survive as a character of its own, while 0xff, which is not ASCII, becomes the replacement
    // character.
    const QString text = DiscoveryProtocol::decodeDatagram(QByteArray("a\0\xff", 3));
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1), QChar(0));
    EXPECT_EQ(text.at(2), QChar(QChar::ReplacementCharacter));
}

struct Datagram {
    const char* text;
    const char* source;
};

// One row of the table: the settings, the datagrams in order of arrival, and the expected number
// of entries and index. The index is -1 when nothing is chosen and -2 when the default name fits
// more than one server.
struct CollectCase {
    const char* label;
    bool setupMode;
    const char* defaultServer;
    std::vector<Datagram> datagrams;
    int entries;
    int serverIndex;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// CollectCase. Without it, a failing case would be printed as raw bytes instead of its label.
void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << c.label;
}

class ResponseCollectorTest : public testing::TestWithParam<CollectCase> {};

// Mode and default name are set before the attempt starts. The response count takes in each
// datagram, so repeats and rejected answers raise it although they add no entry.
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

// An answer is a repeat only if its version matches too. Ports must be numbers from 1 to 65535,
// but the bare marker without any ports is still listed. The default name is matched as a part of
// the answering name, with letter case. For the default SHOP1, the answers SHOP1, SHOP10 and
// SHOP11 take the index from -1 to 0, then to -2 for ambiguous, and then to 2, the newest match.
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
        CollectCase{"main port 0", false, "SHOP1", {{"dbsFoundD:SHOP1`0~2", "10.213.0.11"}}, 0, -1},
        CollectCase{
            "main port -1", false, "", {{"dbsFoundD:SHOP1`-1~2#4.42", "10.213.0.11"}}, 0, -1},
        CollectCase{
            "admin port 70000", false, "", {{"dbsFoundD:SHOP1`1~70000", "10.213.0.11"}}, 0, -1},
        CollectCase{"ports 1 and 65535",
                    false,
                    "",
                    {{"dbsFoundD:SHOP1`1~65535#4.42", "10.213.0.11"}},
                    1,
                    -1},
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
    // The marker makes this an answer even though its port cannot be read. It gets the usual trace
    // line and a second one with the reason; 'x' fails as a number, 70000 further down fails the
    // range.
    outcome = collector.handleDatagram("dbsFound:S`x~1", "10.213.0.19");
    EXPECT_TRUE(outcome.isAnswer);
    ASSERT_EQ(outcome.traceLines.size(), 2);
    EXPECT_EQ(outcome.traceLines.at(1), "Response 2 not listed: 'x' is not a valid integer value");
    outcome = collector.handleDatagram("dbsFound:S`70000~1", "10.213.0.19");
    ASSERT_EQ(outcome.traceLines.size(), 2);
    EXPECT_EQ(outcome.traceLines.at(1), "Response 3 not listed: port 70000 is outside 1 to 65535");
    EXPECT_EQ(collector.entries().count(), 0);
}

// A flood of answers keeps at most kMaxEntries entries and traces at most
// kMaxTracedResponses datagrams, saying where each bound begins.
TEST(ResponseCollector, AFloodOfAnswersIsBounded) {
    ResponseCollector collector;
    collector.startAttempt();
    const auto answer = [](int n) {
        return "dbsFoundD:SHOP" + QByteArray::number(n) + "`1~2";
    };
    for (int n = 0; n < DiscoveryProtocol::kMaxEntries; ++n)
        collector.handleDatagram(answer(n), "10.213.0.11");
    ASSERT_EQ(collector.entries().count(), DiscoveryProtocol::kMaxEntries);

    // Numbers start at 0, so this is the 257th distinct server. It is refused with a reason, and
    // the list stays at 256.
    auto outcome = collector.handleDatagram(answer(DiscoveryProtocol::kMaxEntries), "10.213.0.11");
    EXPECT_EQ(collector.entries().count(), DiscoveryProtocol::kMaxEntries);
    ASSERT_EQ(outcome.traceLines.size(), 2);
    EXPECT_EQ(outcome.traceLines.at(1), "Response 257 not listed: 256 servers are listed already");
    // An answer already listed is a repeat, not a dropped server.
    outcome = collector.handleDatagram(answer(0), "10.213.0.11");
    EXPECT_EQ(outcome.traceLines.size(), 1);

    // Stops at 1023 responses, so that the next one is number 1024, the last to be traced. Number
    // 1025 yields the notice in place of its own line, and 1026 yields nothing, though both are
    // still counted.
    while (collector.responseCount() < DiscoveryProtocol::kMaxTracedResponses - 1)
        collector.handleDatagram("noise", "10.213.0.12");
    EXPECT_EQ(collector.handleDatagram("noise", "10.213.0.12").traceLines,
              QStringList{"Response 1024: noise   Server IP: 10.213.0.12"});
    EXPECT_EQ(collector.handleDatagram(answer(1), "10.213.0.12").traceLines,
              QStringList{"Responses from 1025 on are not traced"});
    EXPECT_EQ(collector.handleDatagram("noise", "10.213.0.12").traceLines, QStringList());
    EXPECT_EQ(collector.responseCount(), 1026);
}

TEST(ResponseCollector, StartAttemptForgetsThePreviousAttempt) {
    ResponseCollector collector;
    // With this default the first answer sets the index to 0. Without it the index would be -1
    // before startAttempt as well, and the check below could not show that it was reset.
    collector.setDefaultServer("SHOP1");
    collector.handleDatagram(kShop1, "10.213.0.11");
    collector.startAttempt();
    EXPECT_EQ(collector.entries().count(), 0);
    EXPECT_EQ(collector.serverIndex(), -1);
    EXPECT_EQ(collector.responseCount(), 0);
}

} // namespace
