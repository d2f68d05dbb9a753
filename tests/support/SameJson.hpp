// SameJson.hpp -- two documents equal as values and as types: 5 unsigned is not 5 signed, and
// -0.0 is not 0.0 (nlohmann's == says both are equal).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

namespace testing_json {

// Walks two JSON trees in step and stops at the first difference, so a failure names the innermost
// pair that differs and not the whole documents. Types are compared before values at each level,
// which lets the later branches look at the type of a alone.
inline ::testing::AssertionResult SameJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << a.dump() << " and " << b.dump() << " differ in type";
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        // Comparing the bytes also makes a NaN equal to a NaN with the same bits, which == would
        // refuse.
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << a.dump() << " != " << b.dump();
        return ::testing::AssertionSuccess();
    }
    if (a.is_array() || a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " and " << b.dump() << " differ in size";
        // Equal sizes keep k in range, and nlohmann::json keeps object keys sorted, so both walks
        // meet equal keys at the same step.
        for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k) {
            if (a.is_object() && i.key() != k.key()) return ::testing::AssertionFailure() << i.key() << " != " << k.key();
            if (auto same = SameJson(i.value(), k.value()); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " != " << b.dump();
    return ::testing::AssertionSuccess();
}

}  // namespace testing_json
