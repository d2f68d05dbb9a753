// JsonDocumentTest.cpp -- hostile JSON text refused with a reason instead of an exception or a
// stack overflow, excerpts that stay short whatever the value, whole numbers that fit.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonDocument.hpp"

using namespace engine;

TEST(JsonDocument, HostileTextIsRefusedWithItsReason) {
    // Each reason is only a fragment of the message. Where a path comes first it names the spot
    // from the root: "l[1].h[1]" is the second element of h in the second object of l, and a text
    // whose root is an array starts with the bare index, as in "[0]".
    const std::pair<std::string, const char*> cases[] = {
        {"{\"a\": 1e309}", "a: a number is beyond the range of a double: '1e309'"},
        {"[-1e309]", "[0]: a number is beyond the range of a double: '-1e309'"},
        {R"({"l": [{"h": 1}, {"h": [2, 1e999]}]})", "l[1].h[1]: a number is beyond the range of a double: '1e999'"},
        {std::string(20000, '[') + std::string(20000, ']'), "nested deeper than 64 levels"},
        {[] { std::string t; for (int i = 0; i < 20000; ++i) t += "{\"a\":"; return t; }(), "nested deeper than 64 levels"},
        {R"({"k": 1, "k": 2})", "the key \"k\" appears twice in one object"},
        {R"({"outer": [{"k": 1, "k": 2}]})", "outer[0]: the key \"k\" appears twice in one object"},
        {"{\"a\": 1", "not valid JSON"},
        {"\xff\xfe", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        // Two of the texts run to tens of thousands of characters, so only the first 40 are shown
        // on a failure.
        EXPECT_FALSE(JsonDocument::Parse(text, error)) << text.substr(0, 40);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // The duplicate check must start afresh for each object; one set of keys for the whole text
    // would refuse this.
    EXPECT_TRUE(JsonDocument::Parse(R"([{"k": 1}, {"k": 2}])", error)) << "the same key in two objects is fine: " << error;
    // 60 nested arrays stay under the limit of 64, so depth alone is no reason to refuse.
    EXPECT_TRUE(JsonDocument::Parse(std::string(60, '[') + std::string(60, ']'), error)) << error;
}

// Whole messages, as a file's reader shows them: the parser's own wording with line and column,
// and our paths; the first thing wrong in the text is the one reported.
TEST(JsonDocument, EachRefusalKeepsItsWholeWording) {
    // Several texts hold two faults, and the order of the text decides between them. In the row
    // with 65 brackets and "1,", the 65th '[' passes the limit of 64 before the text breaks off,
    // so the depth is reported and not the syntax error.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n  \"a\": [1,\n  2,]\n}",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 3, column 5: syntax error while parsing value - "
         "unexpected ']'; expected '[', '{', or a literal"},
        {"[1, 2", "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 6: syntax error while parsing "
                  "array - unexpected end of input; expected ']'"},
        {R"({"list": [{"k": 1, "k": 2}], "x": })", "list[0]: the key \"k\" appears twice in one object"},
        {R"({"a": {"b": [0, 1e400]}, "c": [)", "a.b[1]: a number is beyond the range of a double: '1e400'"},
        {std::string(65, '[') + "1,", "nested deeper than 64 levels"},
        // A number beyond a double after another problem: the first one is reported, at its path.
        {R"({"list": [{"k": 1, "k": 2}], "x": [3, 1e400]})", "list[0]: the key \"k\" appears twice in one object"},
        {std::string(65, '[') + "1e400", "nested deeper than 64 levels"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(text, error)) << text;
        // Compared whole, unlike the fragments above, so any change of wording, line or column
        // shows up here, including one in the JSON library's own message.
        EXPECT_EQ(error, message);
    }
}

TEST(JsonDocument, ReleaseEmptiesADocumentOfAnyDepth) {
    std::string error;
    // Mixes objects, arrays, a number and a longer string, with containers inside containers, so
    // that releasing has something to empty at several levels.
    auto doc = JsonDocument::Parse(R"({"a": [1, {"b": "text of more than sixteen bytes"}], "c": {"d": []}})", error);
    ASSERT_TRUE(doc) << error;
    JsonDocument::Release(*doc);
    // The root keeps its type: an object ends as {} and not as null.
    EXPECT_EQ(*doc, nlohmann::json::object());
    // Far deeper than Release walks: the rest is left to the destructor, which takes any depth.
    nlohmann::json deep = nlohmann::json::array();
    // Each turn wraps the previous value in a new two-element array, so the depth grows by one per
    // turn. The move matters: copying would duplicate the whole tree every time, making the work
    // grow with the square of the depth.
    for (int i = 0; i < 20 * JsonDocument::kReleaseDepth; ++i) deep = nlohmann::json::array({std::move(deep), i});
    JsonDocument::Release(deep);
    // Even when the walk stops early, the caller sees an empty array at the root.
    EXPECT_EQ(deep, nlohmann::json::array());
    nlohmann::json scalar = 5;
    JsonDocument::Release(scalar);
    // A value without children has nothing to release and keeps its content.
    EXPECT_EQ(scalar, 5);
}

TEST(JsonDocument, AnExcerptStaysShortAndShowsTheStart) {
    nlohmann::json deep = nlohmann::json::array();
    // 60 turns around an empty array give 61 nested arrays, far more than an excerpt shows.
    for (int i = 0; i < 60; ++i) deep = nlohmann::json::array({deep});
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 200000; ++i) wide.push_back(i);
    // Cut texts come to 60 characters: 57 from the start of the dump plus "...". For the long
    // string that is the opening quote and 56 letters, and the closing quote is lost. The last row
    // gives its length explicitly, since a NUL would otherwise end the string before it began.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json::parse(R"({"x": 1, "y": [true, null]})"), R"({"x":1,"y":[true,null]})"},
        {wide, wide.dump().substr(0, 57) + "..."},
        {std::string(1 << 20, 'a'), "\"" + std::string(56, 'a') + "..."},
        {deep, "[[[[[[[[[[...]]]]]]]]]]"},  // nine levels shown, the rest elided
        {std::string("\0", 1), "\"\\u0000\""},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(JsonDocument::Excerpt(value), shown);
}

TEST(JsonDocument, WholeNumbersThatFitAnInt) {
    // The rows sit on both ends of the int range and one past each. 18446744073709551615 parses as
    // an unsigned 64-bit number, and merely narrowing it would typically give -1, so the range
    // must be checked before the cast. 1e10 is whole but too large, and "5" in quotes is a string,
    // not a number.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"5", 5}, {"-2147483648", -2147483648}, {"2147483647", 2147483647}, {"5.0", 5}, {"-0.0", 0},
        {"2147483648", std::nullopt}, {"18446744073709551615", std::nullopt}, {"-2147483649", std::nullopt},
        {"5.5", std::nullopt}, {"1e10", std::nullopt}, {"\"5\"", std::nullopt}, {"true", std::nullopt}, {"null", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(JsonDocument::ToInt(nlohmann::json::parse(text), true), expected) << text;
    // The flag decides whether a number written with a fraction part may count as whole: "5.0"
    // gives 5 with true and nothing with false.
    EXPECT_EQ(JsonDocument::ToInt(nlohmann::json::parse("5.0"), false), std::nullopt);
}

TEST(JsonDocument, Utf8IsCheckedStrictly) {
    // Empty text counts as valid. A good beginning does not rescue a text: "ok" followed by one
    // bad byte is refused, so the check has to run to the end.
    const std::pair<std::string, bool> cases[] = {
        {"Level", true}, {"\xc3\xa9t\xc3\xa9", true}, {"\xf0\x9f\x8e\xa9", true}, {"", true},
        {"\xff", false}, {"\xc3", false}, {"\xc0\xaf", false}, {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}, {"ok\x80", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(JsonDocument::IsValidUtf8(text), valid) << text;
}
