// TextureLibrary.hpp -- the pictures that UI sprites show, described by the game and made by
// whatever renderer draws it.
//
// The game's art describes a picture once -- pixels it painted, a rounded panel, or a model to
// be photographed -- and gets the texture id its sprites carry. A renderer makes the textures
// when it first meets an id; a headless run never draws, so it never pays for them. One library
// per engine, kept in its asset database (Of).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class Assets;

// A model photographed on a transparent background, framed to fill the picture.
struct ModelPicture {
    std::shared_ptr<const Mesh> mesh;
    MaterialSlots materials;
    Vec3 modelEuler{0.0f, 20.0f, 0.0f};  // the model's own turn
    float cameraPitch = 22.0f;            // degrees the camera looks down at it
    float margin = 0.06f;                 // fraction of the picture left clear on each side
};

struct TextureEntry {
    enum class Kind {
        Pixels,   // rgba, top row first, straight (not premultiplied) alpha
        Rounded,  // a white rectangle with rounded corners, drawn exactly at any size
        Model,    // a ModelPicture rendered at width x height
    };
    Kind kind = Kind::Pixels;
    std::string name;
    int width = 0, height = 0;
    mutable std::vector<std::uint8_t> rgba;
    // Pixels painted on demand: a run that never draws never paints them. A renderer may
    // call it on a thread of its own while it draws the scene, so it computes from its own
    // captures only and touches no scene, engine or game state.
    std::function<std::vector<std::uint8_t>()> paint;
    // The pixels, painted first if they are painted on demand.
    const std::vector<std::uint8_t>& Pixels() const {
        if (rgba.empty() && paint) rgba = paint();
        return rgba;
    }
    float cornerRadius = 0.0f;  // Rounded: canvas units; negative: half the shorter side (pill)
    ModelPicture model;
};

class TextureLibrary {
public:
    // The library of the engine whose assets these are, made on first use.
    static TextureLibrary& Of(Assets& assets);
    static const TextureLibrary* Find(const Assets& assets);

    // Each returns the new picture's id, 1 or more (0 is "no texture" in a sprite).
    int AddPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    // The same, with the pixels painted when a renderer first needs them.
    int AddPainted(std::string name, int width, int height, std::function<std::vector<std::uint8_t>()> paint);
    int AddRounded(std::string name, float cornerRadius);
    int AddModelPicture(std::string name, int width, int height, ModelPicture picture);

    // The entry of an id, or null for 0 and unknown ids.
    const TextureEntry* Get(int id) const;
    // Id of the first entry with this name, or 0.
    int FindId(const std::string& name) const;
    int count() const { return static_cast<int>(_entries.size()); }
    // Different for every library made in the process, so a renderer that outlives an engine
    // never takes a new library's ids for the old one's.
    std::uint64_t serial() const { return _serial; }

    TextureLibrary();

private:
    int Add(TextureEntry entry);
    std::vector<TextureEntry> _entries;  // id i is _entries[i - 1]
    std::uint64_t _serial;
};

}  // namespace engine
