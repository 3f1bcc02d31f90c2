/*
 * Pins the exact bytes of a request URL, from joining base and resource to encoding query values,
 * and the order in which a request keeps its parameters.
 */
#include "RestUrl.h"

#include "RestRequest.h"

#include <gtest/gtest.h>

TEST(RestUrl, JoinsBaseAndResourceWithOneSlash) {
    for (const char* base : {"https://h:1", "https://h:1/", "https://h:1//"})
        EXPECT_EQ(buildRequestUrl(base, "api/x", {}), QByteArray("https://h:1/api/x")) << base;
}

TEST(RestUrl, EncodesValuesOnly) {
    // Values count as raw text, so an escape already present is encoded again: the % of "50%25"
    // becomes %25, giving "50%2525".
    const struct {
        QString value;
        QByteArray encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"S 01", "S%2001"},
        {"50%25", "50%2525"},
        {"100%", "100%25"},
        {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F"},
        {QString::fromUtf8("caf\xc3\xa9"), "caf%C3%A9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentEncodeQueryValue(c.value), c.encoded) << c.value.toStdString();

    // The space in the name stays as it is while the one in the value becomes %20, and an empty
    // value keeps its "=".
    EXPECT_EQ(buildRequestUrl("https://h", "r", {{"Store Code", "S 1"}, {"Password", ""}}),
              QByteArray("https://h/r?Store Code=S%201&Password="));
}

TEST(RestRequest, ParameterAddedAgainReplacesItsValueInPlace) {
    RestRequest request;
    request.addParameter("company", "A");
    request.addParameter("store", "B");
    request.addParameter("company", "C");
    const QList<RestRequest::Parameter> expected{{"company", "C"}, {"store", "B"}};
    EXPECT_EQ(request.parameters(), expected);
}
