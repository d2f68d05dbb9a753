// JsonQuickReader.hpp -- a fast first try at reading the plain JSON our own files are made of.
//
// JsonDocument runs every text through this reader first and falls back to the full parser
// (which words every error) whenever it gives up. So it only has to be right about what it
// accepts: the document it builds is the one the full parser would build, value for value and
// type for type, and it refuses anything it is not sure of instead of judging it. It gives up
// on any error, on a limit being reached, and on rare forms it leaves to the full parser:
// "\u" escapes, a byte order mark, integers of more than 19 digits, and numbers whose nearest
// double needs more than one rounded multiplication or division to find.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonQuickReader {
public:
    // True with the whole document in `out`; false when it gave up (`out` is then unspecified).
    // The limits are JsonDocument's: a container opened with `maxDepth` others open around it,
    // or a key given twice in one object when `refuseDuplicateKeys`, makes it give up.
    static bool Read(std::string_view text, int maxDepth, bool refuseDuplicateKeys, nlohmann::json& out);

    // Deeper than this, the reader gives up whatever the limit, so its recursion stays short.
    static constexpr int kMaxRecursion = 256;
};

}  // namespace engine
