// OneByteChanges.hpp -- every text one byte away from a given one, for checks that a quick
// reader and a full one agree on near misses as well as on the text itself.
#pragma once

#include <string>

namespace testsupport {

// Calls `check` with `text` less each byte, with each byte replaced by each of `bytes`, and
// with each of `bytes` put before each byte.
template <class Check>
void ForEachOneByteChange(const std::string& text, const std::string& bytes, Check&& check) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string cut = text;
        cut.erase(i, 1);
        check(cut);
        for (char b : bytes) {
            std::string changed = text;
            changed[i] = b;
            check(changed);
            std::string inserted = text;
            inserted.insert(i, 1, b);
            check(inserted);
        }
    }
}

}  // namespace testsupport
