/*
 * Checks two functions that prepare text for display: readableText reduces an HTML page to its
 * words, and textForPerson does the same and also shortens long text, adding a note of how much
 * was cut.
 */
#include "TextForPerson.h"

#include <gtest/gtest.h>

namespace {

TEST(TextForPersonTest, LongTextIsCutWithANoteOfHowMuchWasCut) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        const char* name;
        QString text;
        // Counted in UTF-16 units, without the note. "abcd", the smile and "ef" make 8 units; a
        // cut at 5 would split the smile's pair, so 4 are kept and 4 reported as cut.
        qsizetype maxChars;
        QString expected;
    } cases[] = {
        {"short", "<b>fine</b>", 20, "<b>fine</b>"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one over", "abcdef", 5, QString::fromUtf8("abcde \xE2\x80\xA6 (1 more characters)")},
        {"empty", "", 0, ""},
        {"pair at the cut stays whole", "abcd" + smile + "ef", 5,
         QString::fromUtf8("abcd \xE2\x80\xA6 (4 more characters)")},
        {"eight million", QString(8'000'000, u'x'), 10,
         QString(10, u'x') + QString::fromUtf8(" \xE2\x80\xA6 (7999990 more characters)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textForPerson(c.text, c.maxChars).toStdString(), c.expected.toStdString());
    }
}

// Words before the page are kept, while script and style contents go. A single tag does not make a
// page, so such text stays as it is.
TEST(TextForPersonTest, HtmlPagesAreReducedToTheirText) {
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"nginx 413",
         "<html>\r\n<head><title>413 Request Entity Too Large</title></head>\r\n<body>\r\n"
         "<center><h1>413 Request Entity Too Large</h1></center>\r\n<hr><center>nginx</center>"
         "\r\n</body>\r\n</html>\r\n",
         "413 Request Entity Too Large nginx"},
        {"after a message, with entities and a script",
         "Upload refused (HTTP 502): <!DOCTYPE html><html><script>var a = 1 < 2;</script>"
         "<style>p { color: red; }</style><p>Bad&nbsp;gateway &amp; &lt;proxy&gt;</p></html>",
         "Upload refused (HTTP 502): Bad gateway & <proxy>"},
        {"a lone tag stays", "<b>fine</b>", "<b>fine</b>"},
        {"not a page", "a < b and c > d\nnext line", "a < b and c > d\nnext line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readableText(c.text).toStdString(), c.expected.toStdString());
        // 2000 is longer than every text here, so nothing is cut and both functions must agree.
        EXPECT_EQ(textForPerson(c.text, 2000).toStdString(), c.expected.toStdString());
    }
}

} // namespace
