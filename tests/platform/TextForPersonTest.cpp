#include "TextForPerson.h"

#include <gtest/gtest.h>

namespace {

TEST(TextForPersonTest, LongTextIsCutWithANoteOfHowMuchWasCut) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const struct {
        const char* name;
        QString text;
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

} // namespace
