// FuzzLayout.cpp -- libFuzzer target: any bytes as a layout file, read as the game and the
// layout tool read it; a layout that loads is written and must read back the same. The quick
// readers (of documents, layouts and levels) must agree with the full ones wherever they take
// a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/JsonDocument.hpp"
#include "engine/io/JsonQuickReader.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/content/LayoutQuickReader.hpp"
#include "game/content/LayoutWriter.hpp"
#include "game/content/LevelQuickReader.hpp"

namespace {

// The same bytes as a level file, against content that knows the layouts of the seed levels.
void CheckAsLevel(const std::string& text, const nlohmann::json* doc) {
    static const game::GameContent content = [] {
        game::GameContent c;
        for (const char* name : {"aitch_3x3", "ell_3x4", "rect_3x2", "rect_3x3", "rect_4x3", "ring_3x3", "tee_4x3"})
            c.layouts[name] = std::make_unique<game::GridControllerDataSo>();
        return c;
    }();
    const auto quick = game::LevelQuickReader::Read(text, content);
    if (!quick) return;
    if (!doc) std::abort();  // took a text the parser refuses
    game::ContentDiagnostics diagnostics;
    game::LevelDataSo full;
    game::ContentLoader::ReadLevelDocument(*doc, "fuzz.json", content, full, diagnostics);
    if (!diagnostics.errors.empty() || !diagnostics.warnings.empty() || !(full == *quick)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    nlohmann::json quickDoc;
    if (engine::JsonQuickReader::Read(text, 64, false, quickDoc)) {
        const auto full = nlohmann::json::parse(text, nullptr, false);
        if (full.is_discarded() || full.dump() != quickDoc.dump()) std::abort();  // read what the parser reads otherwise
    }
    const auto quickLayout = game::LayoutQuickReader::Read(text);

    const auto doc = engine::JsonDocument::Parse(text, error);
    CheckAsLevel(text, doc ? &*doc : nullptr);
    if (!doc) {
        if (quickLayout) std::abort();  // took a text the parser refuses
        return 0;
    }
    game::ContentDiagnostics diagnostics;
    const auto layout = game::ContentLoader::ReadLayout(*doc, "fuzz.json", diagnostics);
    // What the quick way takes, the full way takes without a word, to the same layout.
    if (quickLayout && (!layout || !diagnostics.errors.empty() || !diagnostics.warnings.empty() || !(*layout == *quickLayout)))
        std::abort();
    if (!layout) return 0;

    const std::string written = game::LayoutWriter::ToJson(*layout, "", error);
    if (written.empty()) return 0;  // a number JSON cannot hold: refused, as it should be
    const auto again = engine::JsonDocument::Parse(written, error);
    if (!again) std::abort();  // the writer made text the reader refuses
    game::ContentDiagnostics second;
    const auto reread = game::ContentLoader::ReadLayout(*again, "fuzz.json", second);
    if (!reread || !(*reread == *layout)) std::abort();  // saved and loaded again is not the same layout
    return 0;
}
