// LayoutWriter.hpp -- writes a board layout as a layouts/NAME.json file, the format that
// ContentLoader reads back.
//
// Numbers are printed with the fewest digits that read back as the same float, so a layout
// saved and loaded again is the same layout, bit for bit. The file is replaced as AtomicFile
// replaces files: atomically, so a failure at any step leaves the old file whole, and only
// when it is a regular file (a link, a device or a folder in its place is refused).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "game/data/GridControllerData.hpp"

namespace game {

class LayoutWriter {
public:
    // The "$schema" entry, for editors; left out when empty.
    std::string schema;
    // For tests: called once the temporary file is complete and flushed, just before the
    // rename. Returning false abandons the write there.
    std::function<bool()> beforeRename;

    // False, with `error` naming the file and the reason, when nothing was written.
    bool Write(const std::filesystem::path& file, const GridControllerData& data, std::string& error) const;

    // The file's text; empty, with `error` naming the field, when a number is not finite
    // (JSON has no infinities or NaNs).
    static std::string ToJson(const GridControllerData& data, const std::string& schema, std::string& error);
    // The shortest decimal text that the loader reads back as exactly `value` (finite only).
    static std::string FormatFloat(float value);
};

}  // namespace game
