// Replaced.hpp -- a sample text with one named piece swapped, for tables of near misses.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// `text` with the first `from` replaced by `to`; a `from` that is not there fails the test,
// so that a case never quietly tests the unchanged sample.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace testsupport
