// GlTextures.cpp -- texture upload and model photography.
#include "engine/render/gl/GlTextures.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/GlRenderTarget.hpp"
#include "engine/render/gl/Mipmaps.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

namespace {

// Turns the pictures a UI draw list refers to into GL textures, one per library id, kept until a
// library with another serial comes along. PaintAhead can run the paint functions on a worker
// while the caller draws; Prepare then joins that worker and does the GL work on the calling
// thread, either uploading painted pixels or photographing a model through the scene renderer. Get
// hands finished entries to the UI renderer. Both kinds end up premultiplied and filtered alike,
// so one shader branch and one blend mode serve them.
constexpr float kPictureFov = 20.0f;  // a long lens: little perspective, like a product photo

// Trilinear and clamped; the levels below the first are made by GL unless `levelsMade`.
void SetFiltering(GLuint texture, bool levelsMade = false) {
    // Level 0 must be uploaded by now, and the smaller ones too when levelsMade is set: under a
    // mipmap filter, a texture whose chain stops short of 1 x 1 is incomplete and samples as
    // black.
    glBindTexture(GL_TEXTURE_2D, texture);
    if (!levelsMade) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Levels 1 and on of the bound texture, down to 1 x 1, from level 0's pixels.
void UploadSmallerLevels(std::vector<std::uint8_t> pixels, int width, int height) {
    // An 8 x 2 picture gives levels of 4 x 1, 2 x 1 and 1 x 1: a side that reaches 1 stays there
    // while the other goes on halving. HalveRgba takes the size before halving, so the sides
    // change after it.
    for (int level = 1; width > 1 || height > 1; ++level) {
        pixels = HalveRgba(pixels, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

}  // namespace

GlTextures::~GlTextures() {
    if (_painting.valid()) _painting.wait();
    Clear();
}

void GlTextures::PaintAhead(const TextureLibrary& library, const std::vector<UIDrawItem>& shown) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The page has no threads: its pictures are painted as they go up.
    (void)library;
    (void)shown;
#else
    // Waiting out the previous round keeps two workers from painting the same entry at once.
    if (_painting.valid()) _painting.wait();
    const bool sameLibrary = library.serial() == _library;
    std::vector<const TextureEntry*> unpainted;
    for (const UIDrawItem& item : shown) {
        const Sprite* sprite = item.image ? item.image->sprite : nullptr;
        const TextureEntry* e = sprite ? library.Get(sprite->textureId) : nullptr;
        // Ids count from 1, so id 3 looks at _made[2]. Id 0 wraps to a huge index, which the size
        // check below turns into "not made".
        const auto index = static_cast<std::size_t>(sprite ? sprite->textureId - 1 : 0);
        const bool made = sameLibrary && index < _made.size() && _made[index].ready;
        if (e && !made && e->kind == TextureEntry::Kind::Pixels && e->rgba.empty() && e->paint) unpainted.push_back(e);
    }
    if (unpainted.empty()) return;
    // The worker owns its list, but the entries still belong to the library, which must keep them
    // in place until Prepare has waited. Uploading is left to Prepare because a GL context is
    // current on one thread at a time.
    _painting = std::async(std::launch::async, [unpainted = std::move(unpainted)] {
        for (const TextureEntry* e : unpainted) e->Pixels();
    });
#endif
}

void GlTextures::Clear() {
    for (Made& m : _made)
        if (m.texture) glDeleteTextures(1, &m.texture);
    _made.clear();
    _count = 0;
}

// The pointer leads into _made, so it holds only until the next Prepare, which may resize or clear
// that list.
const GlTextures::Made* GlTextures::Get(int id) const {
    if (id < 1 || id > static_cast<int>(_made.size())) return nullptr;
    const Made& m = _made[static_cast<std::size_t>(id - 1)];
    return m.ready ? &m : nullptr;
}

void GlTextures::Prepare(const TextureLibrary& library, GlSceneRenderer& scene, const std::vector<UIDrawItem>& shown) {
    // The worker must finish before Make reads the same entries. Unlike wait, get also rethrows
    // what a paint function threw, and it leaves the future empty.
    if (_painting.valid()) _painting.get();
    if (library.serial() != _library) {
        Clear();
        _library = library.serial();
    }
    if (_made.size() < static_cast<std::size_t>(library.count())) _made.resize(static_cast<std::size_t>(library.count()));
    bool saved = false;
    GLint framebuffer = 0, viewport[4] = {};
    GLboolean scissor = GL_FALSE;
    for (const UIDrawItem& item : shown) {
        const Sprite* sprite = item.image ? item.image->sprite : nullptr;
        const int id = sprite ? sprite->textureId : 0;
        // An id shown by several items is made at the first and skipped as ready at the others.
        if (id < 1 || id > library.count() || _made[static_cast<std::size_t>(id - 1)].ready) continue;
        if (!saved) {
            // Rendering pictures moves the framebuffer and viewport; the caller's frame goes on after.
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
            glGetIntegerv(GL_VIEWPORT, viewport);
            scissor = glIsEnabled(GL_SCISSOR_TEST);
            // glClear obeys the scissor box, so one left on would cut into a model picture's
            // clearing and drawing.
            glDisable(GL_SCISSOR_TEST);
            saved = true;
        }
        Make(*library.Get(id), _made[static_cast<std::size_t>(id - 1)], scene);
    }
    if (!saved) return;
    // Framebuffer, viewport and scissor test are put back, but not the clear colour, blending or
    // texture binding; code that runs next sets those itself.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GlTextures::Make(const TextureEntry& e, Made& made, GlSceneRenderer& scene) {
    switch (e.kind) {
        case TextureEntry::Kind::Pixels: made = UploadPixels(e); break;
        case TextureEntry::Kind::Model: made = RenderModel(e, scene); break;
        case TextureEntry::Kind::Rounded: made = {}; break;
    }
    // Set whatever came out, so an entry that yielded no texture is not tried again every frame;
    // the UI draws a plain rectangle for it.
    made.ready = true;
    ++_count;
}

GlTextures::Made GlTextures::UploadPixels(const TextureEntry& e) {
    // Premultiplied, so filtering never bleeds the colour of transparent pixels into edges.
    std::vector<std::uint8_t> pre(e.Pixels());
    // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    // Alpha 255 leaves the channel as it was, alpha 0 makes it 0.
    for (std::size_t i = 0; i + 3 < pre.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) pre[i + c] = static_cast<std::uint8_t>((pre[i + c] * pre[i + 3] + 127) / 255);
    Made m;
    m.width = e.width;
    m.height = e.height;
    m.flipV = true;
    m.texture = UploadPicture(std::move(pre), e.width, e.height);
    return m;
}

GLuint GlTextures::UploadPicture(std::vector<std::uint8_t> premultiplied, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    const bool levelsMade = IsPowerOfTwo(width) && IsPowerOfTwo(height);
    if (levelsMade) UploadSmallerLevels(std::move(premultiplied), width, height);
    SetFiltering(texture, levelsMade);
    return texture;
}

CameraView GlTextures::FrameModel(const ModelPicture& picture, float aspect, Mat4& model) {
    model = glm::mat4_cast(EulerToQuat(picture.modelEuler));
    const Quat look = EulerToQuat({picture.cameraPitch, 0.0f, 0.0f});
    const Vec3 right = look * Vec3(1, 0, 0), up = look * Vec3(0, 1, 0), forward = look * Vec3(0, 0, 1);
    std::vector<Vec3> points;
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : picture.mesh->Made().vertices) {
        const Vec3 p = Vec3(model * Vec4(v.position, 1.0f));
        points.push_back(p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 target = (lo + hi) * 0.5f;
    // A margin of 0.1 on each side leaves 0.8 of the picture. The floor keeps a margin of a half
    // or more from making the tangents below zero or negative, as they are divided by.
    const float fill = std::max(0.05f, 1.0f - 2.0f * picture.margin);
    const float tanY = std::tan(glm::radians(kPictureFov) * 0.5f) * fill, tanX = tanY * aspect;
    float distance = 1.0f;
    // Back off until every vertex fits, then centre what is seen, twice over.
    for (int pass = 0; pass < 3; ++pass) {
        distance = 0.01f;
        for (const Vec3& p : points) {
            const Vec3 d = p - target;
            const float z = glm::dot(d, forward);
            // A point fits when its sideways offset over its distance from the camera is at most
            // the tangent. With tanX 0.141, a point 0.5 to the side and 0.2 nearer than the target
            // (z = -0.2) needs 0.5 / 0.141 + 0.2, about 3.75.
            distance = std::max({distance, std::abs(glm::dot(d, right)) / tanX - z, std::abs(glm::dot(d, up)) / tanY - z});
        }
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vec3& p : points) {
            const Vec3 d = p - target;
            const float z = glm::dot(d, forward) + distance;
            minX = std::min(minX, glm::dot(d, right) / z);
            maxX = std::max(maxX, glm::dot(d, right) / z);
            minY = std::min(minY, glm::dot(d, up) / z);
            maxY = std::max(maxY, glm::dot(d, up) / z);
        }
        // The extremes are slopes as the camera sees them, so their midpoint times the distance is
        // the sideways shift at the target's depth.
        target += right * ((minX + maxX) * 0.5f * distance) + up * ((minY + maxY) * 0.5f * distance);
    }
    CameraView view;
    view.position = target - forward * distance;
    // Translation applies first and the inverse rotation after it, so a world point is made
    // relative to the camera and then turned into its axes, with +z ahead as the left-handed
    // projection expects.
    view.view = glm::translate(glm::mat4_cast(glm::inverse(look)), -view.position);
    // Near and far scale with the distance, so tiny and huge models get the same relative depth
    // range: at distance 4 it runs from 0.2 to 16.
    view.projection = glm::perspectiveLH_NO(glm::radians(kPictureFov), aspect, distance * 0.05f, distance * 4.0f);
    return view;
}

GlTextures::Made GlTextures::RenderModel(const TextureEntry& e, GlSceneRenderer& scene) {
    Made m;
    if (!e.model.mesh || e.width <= 0 || e.height <= 0) return m;
    GlRenderTarget target;
    if (!target.Create(e.width, e.height, 4)) return m;
    target.Bind();
    // Transparent black behind the model is what makes the result premultiplied: the scene
    // renderer's blending adds colour already scaled by alpha onto it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawItem item;
    item.mesh = e.model.mesh;
    item.materials = &e.model.materials;
    // This also fills item.model, so it has to come before Draw copies the item.
    const CameraView view = FrameModel(e.model, static_cast<float>(e.width) / static_cast<float>(e.height), item.model);
    // Default lighting keeps a picture the same whatever light the scene has.
    scene.Draw({item}, Lighting{}, view);
    m.width = e.width;
    m.height = e.height;
    // The smaller levels of a picture with sides of powers of two are made on the CPU, as for
    // painted ones: GL's mipmap pass compiles programs of its own on software GL, a long stall
    // the first time a model is photographed.
    const bool levelsMade = IsPowerOfTwo(e.width) && IsPowerOfTwo(e.height);
    std::vector<std::uint8_t> rows;
    if (levelsMade) rows = target.ReadStoredRows();
    else target.Resolve();
    // From here the texture outlives the target; it ends up in _made, and Clear deletes it.
    m.texture = target.ReleaseTexture();
    if (levelsMade) {
        glBindTexture(GL_TEXTURE_2D, m.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadSmallerLevels(std::move(rows), e.width, e.height);
    }
    SetFiltering(m.texture, levelsMade);
    return m;
}

}  // namespace engine
