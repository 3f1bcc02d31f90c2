/*
 * Checks the function that turns a database error into one sentence for a person, or into an empty
 * string when the kind is unknown. The first test feeds it English messages and compares whole
 * sentences. The second takes the wording from the C library under two other locales and compares
 * only how the sentence begins. The locale belongs to the whole process, so the second test notes
 * the earlier one before changing it.
 */
#include "CauseText.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <netdb.h>
#include <string>

namespace {

struct CauseCase {
    const char* name;
    QString libraryMessage;
    // Empty when no sentence is due; QString treats null and empty as equal in a comparison.
    QString expected;
};

// The database library's messages as the client raises them, and the sentence a person
// reads for each; a message of no known kind gets none.
TEST(PointOfSaleCause, EachKindOfFailureInAPersonsWords) {
    const QString prefix = "Cannot connect to the database server at 127.0.0.1:22007 (database "
                           "\"HVN System Data\", user \"HVN User\"): ";
    const CauseCase cases[] = {
        {"refused",
         prefix + "connection to server at \"127.0.0.1\", port 22007 failed: Connection refused\n"
                  "\tIs the server running on that host and accepting TCP/IP connections?",
         "The point-of-sale database server at 127.0.0.1:22007 refused the connection: the "
         "server may not be running, or the address or port may be wrong."},
        {"time-out while connecting", prefix + "the server did not answer within 15 s",
         "The point-of-sale database server at 127.0.0.1:22007 did not answer in time: check "
         "that its computer is on and reachable on the network."},
        {"lost",
         "SELECT failed: the connection to the database server at 10.213.0.11:22007 was lost: "
         "server closed the connection unexpectedly",
         "The connection to the point-of-sale database was lost (10.213.0.11:22007): the server "
         "may have been restarted or the network interrupted."},
        {"no route", prefix + "connection to server failed: No route to host",
         "The point-of-sale database server at 127.0.0.1:22007 cannot be reached from this "
         "computer: check the network and the server's address."},
        {"query too long", "SELECT failed: canceling statement due to statement timeout",
         "The point-of-sale database server took too long to answer a query (longer than \"Query "
         "Timeout\" in section [id] of the settings file allows)."},
        {"unknown", "SELECT failed: relation \"Order\" does not exist", QString()},
    };
    for (const CauseCase& c : cases)
        EXPECT_EQ(CauseText::pointOfSaleProblem(c.libraryMessage), c.expected) << c.name;
}

// Under a German or Spanish locale the C library words a refused connection, a time-out and
// a host without a route in that language, and libpq passes its words on: each is still
// known for what it is.
TEST(PointOfSaleCause, TheSystemsWordsInTheUsersLanguageAreKnown) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_MESSAGES, nullptr);
    for (const char* locale : {"de_DE.UTF-8", "es_ES.UTF-8"}) {
        SCOPED_TRACE(locale);
        // setlocale returns null for a locale that is not installed, so the machine running this
        // needs both.
        ASSERT_NE(std::setlocale(LC_MESSAGES, locale), nullptr);
        const QString refused = QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
        // Without the translated message catalogue strerror would stay English, and the cases
        // below would pass without testing any translation.
        ASSERT_NE(refused, QStringLiteral("Connection refused"));
        const QString prefix = "Cannot connect to the database server at 127.0.0.1:22007: ";
        const struct {
            QString libraryMessage;
            // Reaches just far enough to tell the kinds apart. An unknown host name shares its
            // sentence with a missing route.
            const char* expectedStart;
        } cases[] = {
            {prefix + refused, "The point-of-sale database server at 127.0.0.1:22007 refused"},
            {prefix + QString::fromLocal8Bit(std::strerror(ETIMEDOUT)),
             "The point-of-sale database server at 127.0.0.1:22007 did not answer in time"},
            {prefix + QString::fromLocal8Bit(std::strerror(EHOSTUNREACH)),
             "The point-of-sale database server at 127.0.0.1:22007 cannot be reached"},
            {prefix + QString::fromLocal8Bit(gai_strerror(EAI_NONAME)),
             "The point-of-sale database server at 127.0.0.1:22007 cannot be reached"},
        };
        for (const auto& c : cases)
            EXPECT_TRUE(CauseText::pointOfSaleProblem(c.libraryMessage)
                            .startsWith(QLatin1String(c.expectedStart)))
                << c.libraryMessage.toStdString();
    }
    // Later tests in this process get the earlier message language back.
    std::setlocale(LC_MESSAGES, before.c_str());
}

} // namespace
