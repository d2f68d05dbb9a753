// GlTextures.hpp -- the GL textures behind a texture library's ids: painted pixels uploaded,
// model pictures rendered offscreen with the scene renderer. Each is made once, in the first
// frame that shows it; all of them premultiplied by alpha.
#pragma once

#include <cstdint>
#include <future>
#include <vector>

#include "engine/render/TextureLibrary.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlSceneRenderer.hpp"
#include "engine/ui/UIDrawItem.hpp"

namespace engine {

class GlTextures {
public:
    struct Made {
        GLuint texture = 0;   // 0 for kinds drawn without one (rounded panels)
        bool flipV = false;   // rows were stored top first
        int width = 0, height = 0;
        bool ready = false;   // made (a picture nothing has shown yet is not)
    };

    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // Starts painting the painted pictures of `shown` not painted yet on a thread of its own,
    // so that it goes on while the scene is drawn; Prepare waits for it. The paint functions
    // therefore run beside the frame's drawing (TextureLibrary says what they may touch).
    void PaintAhead(const TextureLibrary& library, const std::vector<UIDrawItem>& shown);
    // Makes the pictures of `shown` not made yet (a new library starts afresh).
    void Prepare(const TextureLibrary& library, GlSceneRenderer& scene, const std::vector<UIDrawItem>& shown);
    // The texture of an id, or null when it has not been made.
    const Made* Get(int id) const;
    int made() const { return _count; }

    // A texture of premultiplied RGBA rows, with its smaller levels and filtered as every
    // picture is.
    static GLuint UploadPicture(std::vector<std::uint8_t> premultiplied, int width, int height);
    // Where a model picture's camera stands so the model fills the picture.
    static CameraView FrameModel(const ModelPicture& picture, float aspect, Mat4& model);

private:
    void Clear();
    static Made UploadPixels(const TextureEntry& entry);
    static Made RenderModel(const TextureEntry& entry, GlSceneRenderer& scene);

    void Make(const TextureEntry& entry, Made& made, GlSceneRenderer& scene);

    std::vector<Made> _made;  // id i is _made[i - 1]
    int _count = 0;           // of those ready
    std::uint64_t _library = 0;
    std::future<void> _painting;  // PaintAhead's thread, until Prepare takes its pictures
};

}  // namespace engine
