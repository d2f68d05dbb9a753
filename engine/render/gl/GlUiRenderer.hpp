// GlUiRenderer.hpp -- the screen-space UI over the scene: every graphic of the engine's
// canvases in draw order (images with sprites and colours, rounded panels, text), batched
// into as few draws as the pictures allow.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlTextures.hpp"
#include "engine/render/gl/SdfFont.hpp"
#include "engine/ui/UIDrawItem.hpp"

namespace engine {

class Engine;

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;
    ~GlUiRenderer();

    // A missing font is not fatal: the UI draws without text, and `warning` says why.
    bool Init(const std::string& fontPath, std::string& error, std::string& warning);
    // Gathers what the frame shows (before Draw, so the textures it needs can be made first).
    void Collect(const Engine& engine);
    const std::vector<UIDrawItem>& items() const { return _items; }
    // Draws what Collect gathered into the current viewport, which shows the whole screen.
    void Draw(const Engine& engine, const GlTextures& textures);

    bool hasFont() const { return _font.loaded(); }
    bool fontFromBakedFile() const { return _font.fromBakedFile(); }
    int drawCallsLastFrame() const { return _drawCalls; }
    int graphicsLastFrame() const { return _graphics; }

private:
    enum Mode { kTextured = 0, kRounded = 1, kGlyphs = 2, kPlain = 3 };
    struct UiVertex {
        Vec2 position;  // screen pixels
        Vec2 uv;
        Vec4 color;     // straight alpha
        Vec2 local;     // pixels from the quad's centre, along its own axes (rounded panels)
        Vec4 params;    // mode, half width, half height, corner radius (pixels)
    };
    void DrawImage(const UIDrawItem& item, const TextureLibrary* library, const GlTextures& textures);
    void DrawText(const UIDrawItem& item);
    // A quad from its bottom-left corner and two edges, as the draw item's corners give it;
    // `picture` for kTextured ones.
    void Quad(Vec2 origin, Vec2 edgeU, Vec2 edgeV, Vec2 uvMin, Vec2 uvMax, const Color& color, Vec4 params, GLuint picture = 0);
    void Flush();

    GlProgram _program;
    GLint _uScreen = -1, _uTexture = -1, _uFont = -1;
    GLuint _vao = 0, _vbo = 0, _ibo = 0, _fontTexture = 0;
    GLuint _blank = 0;  // a picture texture like every other, never seen
    std::size_t _capacity = 0;
    SdfFont _font;
    std::vector<UIDrawItem> _items;
    std::vector<SdfFont::Quad> _glyphs;
    std::vector<UiVertex> _batch;
    GLuint _batchPicture = 0;  // 0 while the batch has only quads that sample no picture
    int _drawCalls = 0, _graphics = 0;
};

}  // namespace engine
