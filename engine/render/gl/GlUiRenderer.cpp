// GlUiRenderer.cpp -- UI quads: one shader for pictures, rounded panels and distance-field text.
#include "engine/render/gl/GlUiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/render/gl/FragmentPrecision.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

// Draws the UI as a stream of textured quads in screen units, in the order the engine lists them.
// Collect fills the item list, and Draw turns each item into quads through DrawImage or DrawText;
// in between, the pictures should have been prepared in GlTextures, as one not made yet shows as a
// plain rectangle. Quad gathers vertices into one shared batch, and Flush sends that batch when
// the picture changes, the batch is full or the items run out. Each vertex carries its kind in
// params.x, so pictures, panels and text can share a draw call.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied; textures are stored premultiplied too. Pictures and the font have
// a texture unit each, so a batch breaks only where the picture changes. And so that software
// GL compiles this program once, not once per kind of texture bound (its compiled code
// depends on each bound texture's format and filtering), the picture unit always holds a
// picture: a blank one when a batch shows none.
const char* kFragment = "#version 300 es\n" MILLINER_FRAGMENT_PRECISION R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vParams;
uniform sampler2D uTexture;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vParams.x < 0.5) {
        fragColor = texture(uTexture, vUv) * tint;
    } else if (vParams.x < 1.5) {
        vec2 half_size = vParams.yz;
        float r = min(vParams.w, min(half_size.x, half_size.y));
        vec2 q = abs(vLocal) - half_size + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        fragColor = tint * clamp(0.5 - d, 0.0, 1.0);
    } else if (vParams.x < 2.5) {
        float dist = texture(uFont, vUv).r;
        float w = max(fwidth(dist) * 0.7, 0.002);
        fragColor = tint * smoothstep(0.5 - w, 0.5 + w, dist);
    } else {
        fragColor = tint;
    }
}
)";

// Sets the size of the index buffer and the most quads in a batch. Its 16384 vertices fit 16-bit
// indices; more than 16384 quads would wrap them.
constexpr std::size_t kMaxQuads = 4096;

}  // namespace

GlUiRenderer::~GlUiRenderer() {
    for (GLuint t : {_blank, _fontTexture})
        if (t) glDeleteTextures(1, &t);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
}

bool GlUiRenderer::Init(const std::string& fontPath, std::string& error, std::string& warning) {
    // A shader that does not build is the one failure that stops Init; a missing font only leaves
    // a warning, and the rest of the UI still draws.
    if (!_program.Build(kVertex, kFragment, error)) return false;
    _uScreen = _program.Uniform("uScreen");
    _uTexture = _program.Uniform("uTexture");
    _uFont = _program.Uniform("uFont");
    // Made by the same path as real pictures, so it has their format and filtering, which is what
    // spares software GL another compile.
    _blank = GlTextures::UploadPicture(std::vector<std::uint8_t>(2 * 2 * 4, 0), 2, 2);

    if (fontPath.empty()) warning = "no UI font found; text is not drawn";
    else if (!_font.Load(fontPath, warning)) warning += "; text is not drawn";
    if (_font.loaded()) {
        glGenTextures(1, &_fontTexture);
        glBindTexture(GL_TEXTURE_2D, _fontTexture);
        // Atlas rows are one byte per pixel, and the default alignment of 4 would misread them
        // when the width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font.atlasWidth(), _font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE, _font.atlas().data());
        // The atlas has a single level, so the filter must not be a mipmap one; GL's default is,
        // and would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::vector<std::uint16_t> indices;
    // Two triangles per quad, 0 1 2 and 0 2 3, so quad 1 uses 4 5 6 and 4 6 7. This relies on the
    // corner order in which Quad pushes its vertices.
    for (std::uint16_t q = 0; q < kMaxQuads; ++q)
        indices.insert(indices.end(), {std::uint16_t(q * 4), std::uint16_t(q * 4 + 1), std::uint16_t(q * 4 + 2), std::uint16_t(q * 4),
                                       std::uint16_t(q * 4 + 2), std::uint16_t(q * 4 + 3)});
    // The index buffer's binding is part of the vertex array, so it must be bound while _vao is,
    // and stay so until _vao is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const std::pair<GLint, std::size_t> attributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                                                        {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, local)},
                                                        {4, offsetof(UiVertex, params)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].first, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(attributes[i].second));
    }
    glBindVertexArray(0);
    return true;
}

// The items point at the engine's images and texts, so those must stay alive and unmoved until
// Draw is done.
void GlUiRenderer::Collect(const Engine& engine) {
    _items.clear();
    engine.ui.CollectDrawList(_items);
}

void GlUiRenderer::Draw(const Engine& engine, const GlTextures& textures) {
    _drawCalls = 0;
    _graphics = static_cast<int>(_items.size());
    if (_items.empty()) return;
    _program.Use();
    // Positions divide by the engine's own screen size and not the framebuffer's: on a 1920 x 1080
    // screen, (960, 540) lands in the middle of whatever viewport is set.
    _program.Set(_uScreen, Vec2(static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)));
    _program.Set(_uTexture, 0);
    _program.Set(_uFont, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Unit 0 stays active from here on, because Flush binds its pictures to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _blank);
    // Without a depth test, list order alone decides what covers what, so batching must never
    // reorder quads.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour is already multiplied by alpha, so the source factor is one;
    // GL_SRC_ALPHA would apply alpha twice and darken edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const TextureLibrary* library = TextureLibrary::Find(engine.assets);
    for (const UIDrawItem& item : _items) {
        if (item.image) DrawImage(item, library, textures);
        else if (item.text) DrawText(item);
    }
    // Sends the last, partly filled batch; it needs the vertex array still bound.
    Flush();
    glBindVertexArray(0);
    // glClear obeys the depth mask too, so leaving it off would stop later depth clears from
    // working.
    glDepthMask(GL_TRUE);
}

void GlUiRenderer::DrawImage(const UIDrawItem& item, const TextureLibrary* library, const GlTextures& textures) {
    // Corner 0 is the origin, corner 3 lies along u and corner 1 along v. Working with edge
    // vectors rather than a width and height lets rotated elements through unchanged.
    Vec2 origin = item.corners[0], edgeU = item.corners[3] - item.corners[0], edgeV = item.corners[1] - item.corners[0];
    const Sprite* sprite = item.image->sprite;
    const TextureEntry* entry = sprite && library ? library->Get(sprite->textureId) : nullptr;
    if (entry && entry->kind == TextureEntry::Kind::Rounded) {
        const Vec2 half{glm::length(edgeU) * 0.5f, glm::length(edgeV) * 0.5f};
        // A negative radius asks for fully round ends, so a 100 x 40 panel gets 20. Other radii
        // are in UI units and are scaled to the screen.
        const float radius = entry->cornerRadius < 0 ? std::min(half.x, half.y) : entry->cornerRadius * item.pixelsPerUnit;
        // The shader measures distance to the outline from these half sizes. With half 50 x 20 and
        // radius 10, the middle of the right side is at distance 0 and half covered, while the
        // corner itself is 4.1 outside and so empty.
        Quad(origin, edgeU, edgeV, {0, 0}, {1, 1}, item.color, {kRounded, half.x, half.y, radius});
        return;
    }
    const GlTextures::Made* made = entry ? textures.Get(sprite->textureId) : nullptr;
    if (!made || !made->texture) {  // no picture: a plain rectangle of the colour
        Quad(origin, edgeU, edgeV, {0, 0}, {1, 1}, item.color, {kPlain, 0, 0, 0});
        return;
    }
    if (item.image->preserveAspect && sprite->size.y > 0) {
        // Shrink one axis so the picture keeps its proportions, centred in the rectangle.
        const float want = sprite->size.x / sprite->size.y;
        const float have = glm::length(edgeU) / std::max(1e-6f, glm::length(edgeV));
        // A 2:1 picture in a 300 x 100 rectangle has want 2 and have 3, so edgeU shrinks to 200
        // and the origin moves in by 50.
        if (have > want) {
            const Vec2 shrunk = edgeU * (want / have);
            origin += (edgeU - shrunk) * 0.5f;
            edgeU = shrunk;
        } else if (have < want) {
            const Vec2 shrunk = edgeV * (have / want);
            origin += (edgeV - shrunk) * 0.5f;
            edgeV = shrunk;
        }
    }
    // Sprite v counts from the picture's bottom; rows stored top first flip it.
    Vec2 uvMin{sprite->uv.x, sprite->uv.y}, uvMax{sprite->uv.z, sprite->uv.w};
    if (made->flipV) {
        // The origin's v becomes the larger one: a range of 0.25 to 0.5 turns into 0.75 to 0.5,
        // which reads the top-first rows upwards.
        uvMin.y = 1.0f - uvMin.y;
        uvMax.y = 1.0f - uvMax.y;
    }
    Quad(origin, edgeU, edgeV, uvMin, uvMax, item.color, {kTextured, 0, 0, 0}, made->texture);
}

void GlUiRenderer::DrawText(const UIDrawItem& item) {
    const Text& text = *item.text;
    if (!_font.loaded() || text.text.empty()) return;
    const Rect r = item.rectTransform->rect();
    // Also guards the divisions by width and height below.
    if (r.width <= 0 || r.height <= 0) return;
    _glyphs.clear();
    _font.Layout(text.text, text.fontSize, {r.width, r.height}, AlignmentFraction(text.alignment), _glyphs);
    // Layout units map onto the element's screen quad, so rotation and scale carry over.
    const Vec2 origin = item.corners[0];
    // Screen distance per layout unit: a rectangle 200 wide shown 300 wide gives 1.5, so a glyph
    // starting at 10 is drawn 15 along.
    const Vec2 perU = (item.corners[3] - item.corners[0]) / r.width, perV = (item.corners[1] - item.corners[0]) / r.height;
    for (const SdfFont::Quad& g : _glyphs) {
        const Vec2 size = g.max - g.min;
        Quad(origin + perU * g.min.x + perV * g.min.y, perU * size.x, perV * size.y, g.uvMin, g.uvMax, item.color, {kGlyphs, 0, 0, 0});
    }
}

void GlUiRenderer::Quad(Vec2 origin, Vec2 edgeU, Vec2 edgeV, Vec2 uvMin, Vec2 uvMax, const Color& color, Vec4 params, GLuint picture) {
    // Quads without a picture join any batch, so picture A, text, A again and then B make two
    // draws, split before B. The size check comes before the push, so a batch never outgrows the
    // index buffer.
    if ((picture && _batchPicture && picture != _batchPicture) || _batch.size() >= kMaxQuads * 4) Flush();
    if (picture) _batchPicture = picture;
    const Vec4 c{color.r, color.g, color.b, color.a};
    // Only rounded panels have half sizes in params. Their local coordinates run from -half to
    // half, putting zero at the panel's centre, which the shader's distance needs.
    const Vec2 half{params.y, params.z};
    _batch.push_back({origin, {uvMin.x, uvMin.y}, c, {-half.x, -half.y}, params});
    _batch.push_back({origin + edgeV, {uvMin.x, uvMax.y}, c, {-half.x, half.y}, params});
    _batch.push_back({origin + edgeU + edgeV, {uvMax.x, uvMax.y}, c, {half.x, half.y}, params});
    _batch.push_back({origin + edgeU, {uvMax.x, uvMin.y}, c, {half.x, -half.y}, params});
}

void GlUiRenderer::Flush() {
    if (_batch.empty()) return;
    // A batch without a picture leaves the last one bound (or the blank): it samples none.
    if (_batchPicture) glBindTexture(GL_TEXTURE_2D, _batchPicture);
    // Goes to the buffer Draw bound. A new store each time means no wait for a draw still reading
    // the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batch.size() * sizeof(UiVertex)), _batch.data(), GL_STREAM_DRAW);
    // Four vertices make six indices, so 3 quads are 12 vertices and 18 indices. Each batch starts
    // at vertex 0, which lets the fixed index buffer serve them all.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batch.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _batch.clear();
    // With no picture set, the next textured quad can join without forcing a flush.
    _batchPicture = 0;
}

}  // namespace engine
