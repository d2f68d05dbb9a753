// TextureLibrary.cpp -- picture descriptions by id.
#include "engine/render/TextureLibrary.hpp"

#include <atomic>
#include <cassert>

#include "engine/core/Assets.hpp"

namespace engine {

namespace {
// Keeps picture descriptions in a growing list and hands out ids that are positions in it counted
// from 1. The public Add methods each fill a TextureEntry for one kind of picture and pass it to
// the private Add, while Get and FindId read the list back. Entries are not removed here, so an id
// stays valid as long as its library. Of and Find look the library up among an engine's assets
// under one shared key, and only Of creates it.
constexpr const char* kAssetName = "texture library";
}

TextureLibrary::TextureLibrary() {
    // Atomic, so libraries made on different threads still get different serials. Counting starts
    // at 1.
    static std::atomic<std::uint64_t> next{1};
    _serial = next++;
}

TextureLibrary& TextureLibrary::Of(Assets& assets) {
    if (TextureLibrary* lib = assets.Find<TextureLibrary>(kAssetName)) return *lib;
    return assets.Add<TextureLibrary>(kAssetName, std::make_unique<TextureLibrary>());
}

const TextureLibrary* TextureLibrary::Find(const Assets& assets) { return assets.Find<TextureLibrary>(kAssetName); }

int TextureLibrary::Add(TextureEntry entry) {
    _entries.push_back(std::move(entry));
    // The size after the push is the new id: the first entry gets 1 and sits at index 0.
    return static_cast<int>(_entries.size());
}

int TextureLibrary::AddPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
    // Each factor is widened before multiplying, so a large picture can't overflow int. A 2 x 3
    // picture needs 24 bytes.
    assert(width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "AddPixels: the pixels must be width x height RGBA");
    TextureEntry e;
    e.kind = TextureEntry::Kind::Pixels;
    e.name = std::move(name);
    e.width = width;
    e.height = height;
    e.rgba = std::move(rgba);
    return Add(std::move(e));
}

int TextureLibrary::AddPainted(std::string name, int width, int height, std::function<std::vector<std::uint8_t>()> paint) {
    assert(width > 0 && height > 0 && paint && "AddPainted: a size and a painter are required");
    TextureEntry e;
    // Shares the Pixels kind with AddPixels. Leaving rgba empty is what makes TextureEntry::Pixels
    // call the painter.
    e.kind = TextureEntry::Kind::Pixels;
    e.name = std::move(name);
    e.width = width;
    e.height = height;
    e.paint = std::move(paint);
    return Add(std::move(e));
}

int TextureLibrary::AddRounded(std::string name, float cornerRadius) {
    TextureEntry e;
    e.kind = TextureEntry::Kind::Rounded;
    e.name = std::move(name);
    e.cornerRadius = cornerRadius;
    return Add(std::move(e));
}

int TextureLibrary::AddModelPicture(std::string name, int width, int height, ModelPicture picture) {
    TextureEntry e;
    e.kind = TextureEntry::Kind::Model;
    e.name = std::move(name);
    e.width = width;
    e.height = height;
    e.model = std::move(picture);
    return Add(std::move(e));
}

// The pointer leads into the vector, so a later Add may move the entries and leave it dangling.
// Keep the id, not the pointer.
const TextureEntry* TextureLibrary::Get(int id) const {
    return id >= 1 && id <= count() ? &_entries[static_cast<std::size_t>(id - 1)] : nullptr;
}

// A linear search. Names are not checked for uniqueness when added, so a later duplicate can be
// reached only by its id.
int TextureLibrary::FindId(const std::string& name) const {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].name == name) return static_cast<int>(i + 1);
    return 0;
}

}  // namespace engine
