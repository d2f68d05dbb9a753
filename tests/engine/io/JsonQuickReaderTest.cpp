// JsonQuickReaderTest.cpp -- whatever the quick reader accepts, the full parser reads to the same
// document (types and the bits of every double included); what it is unsure of it leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonQuickReader.hpp"
#include "tests/support/OneByteChanges.hpp"
#include "tests/support/SameJson.hpp"

using namespace engine;
using namespace std::string_literals;
using Json = nlohmann::json;

namespace {

// What the quick reader made of `text` agrees with the full parser's reading of it.
::testing::AssertionResult AgreesWithFullParser(const std::string& text, bool refuseDuplicateKeys = false) {
    Json quick;
    if (!JsonQuickReader::Read(text, 64, refuseDuplicateKeys, quick)) return ::testing::AssertionSuccess();
    const Json full = Json::parse(text, nullptr, false);
    if (full.is_discarded()) return ::testing::AssertionFailure() << "accepted what the parser refuses: " << text;
    return testing_json::SameJson(quick, full) << " reading " << text;
}

bool Reads(const std::string& text, bool refuseDuplicateKeys = true, int maxDepth = 64) {
    Json out;
    return JsonQuickReader::Read(text, maxDepth, refuseDuplicateKeys, out);
}

}  // namespace

TEST(JsonQuickReader, PlainTextsReadAsTheFullParserReadsThem) {
    const char* cases[] = {
        "0", "-0", "0.0", "-0.0", "1.6", "-1.6", "0.0016", "10.5", "4.35", "0.70710677", "-0.70710677", "1e2", "1E+2", "-1.6e-3",
        "2.5e-21", "9007199254740992e22", "123456789012345678", "9999999999999999999", "-9223372036854775808",
        "-9223372036854775807", "0e99999", "-0e-99999", "true", "false", "null", "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "\"\xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xa9 \x7f\"", " \t\r\n[ 1 , 2 ]\n", "[]", "{}", "[[], {}, [[]]]",
        R"({"z": 1, "a": {"m": [1, 2.5, "x"], "b": null}, "": true, "k\"ey": false, "key": -3})",
    };
    for (const char* text : cases) {
        Json quick;
        EXPECT_TRUE(JsonQuickReader::Read(text, 64, true, quick)) << text;
        EXPECT_TRUE(AgreesWithFullParser(text, true));
    }
}

TEST(JsonQuickReader, GivesUpOnErrorsLimitsAndRareForms) {
    const std::string rare[] = {
        // errors
        "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1: 2}", "01", "-", "1.", ".5", "+1", "1e", "1e+", "tru", "nul", "True",
        "\"a", "\"a\x01\"", "\"\\x\"", "\"\xff\"", "\"\xc3\"", "\"\xed\xa0\x80\"", "[1 2]", "1 2", "// c\n1", "[1]x", "\0"s,
        "{\"a\":1}\0 trailing"s,
        // limits
        R"({"k": 1, "k": 2})", R"([{"a": {"k": 1, "k": [2]}}])", std::string(65, '[') + std::string(65, ']'),
        // forms left to the full parser
        "\"\\u00e9\"", "\xef\xbb\xbf{}", "12345678901234567890", "-9223372036854775809", "1e23", "1e-400", "1e400",
        "0.1234567890123456789", "9007199254740993.0",
    };
    for (const std::string& text : rare) EXPECT_FALSE(Reads(text)) << text;
    EXPECT_TRUE(Reads(std::string(64, '[') + std::string(64, ']')));
    EXPECT_FALSE(Reads(std::string(3, '[') + std::string(3, ']'), true, 2));
    EXPECT_FALSE(Reads(std::string(JsonQuickReader::kMaxRecursion + 1, '[') + std::string(JsonQuickReader::kMaxRecursion + 1, ']'),
                       true, 100000));
    EXPECT_TRUE(Reads(R"({"k": 1, "k": 2})", false));
    EXPECT_TRUE(AgreesWithFullParser(R"({"k": 1, "a": 0, "k": [2]})")) << "a repeated key keeps its last value";
}

// Every one-byte change of a text that uses each form the reader takes: it never accepts what
// the full parser refuses, and never reads a text differently.
TEST(JsonQuickReader, NoOneByteChangeMakesItDisagree) {
    const std::string text =
        R"({"cells": [{"at": {"x": 0, "y": -1}, "id": 12, "p": [-1.6, 0.25e1, 3E-2, 0]}], "on": true, "off": false,)"
        R"( "none": null, "name": "a\tb\/", "big": 9223372036854775807, "e": "é"})";
    ASSERT_TRUE(Reads(text));
    const std::string replacements = std::string("\"\\{}[],:.-+eE0159 \nxtfnu/") + '\x01' + '\x80' + '\xc3';
    testsupport::ForEachOneByteChange(text, replacements, [](const std::string& changed) { EXPECT_TRUE(AgreesWithFullParser(changed)); });
}
