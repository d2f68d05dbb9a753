// GlTextures.hpp -- the GL textures behind a texture library's ids: painted pixels uploaded,
// model pictures rendered offscreen with the scene renderer. Made once, the first time the
// renderer meets the library's new entries; all of them premultiplied by alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/TextureLibrary.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlSceneRenderer.hpp"

namespace engine {

class GlTextures {
public:
    struct Made {
        GLuint texture = 0;   // 0 for kinds drawn without one (rounded panels)
        bool flipV = false;   // rows were stored top first
        int width = 0, height = 0;
    };

    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // Makes what the library added since the last call (all of it for a new library).
    void Prepare(const TextureLibrary& library, GlSceneRenderer& scene);
    const Made* Get(int id) const;
    int made() const { return static_cast<int>(_made.size()); }

    // Where a model picture's camera stands so the model fills the picture.
    static CameraView FrameModel(const ModelPicture& picture, float aspect, Mat4& model);

private:
    void Clear();
    static Made UploadPixels(const TextureEntry& entry);
    static Made RenderModel(const TextureEntry& entry, GlSceneRenderer& scene);

    std::vector<Made> _made;  // id i is _made[i - 1]
    std::uint64_t _library = 0;
};

}  // namespace engine
