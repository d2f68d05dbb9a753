// GlSceneRenderer.cpp -- lit mesh drawing.
#include "engine/render/gl/GlSceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix by columns, then the normal matrix by columns.
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    gl_Position = uViewProj * world;
}
)";

// Two-sided: a normal facing away from the eye is flipped, so thin brims and open shells light
// correctly whatever their winding.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uEmission;
uniform float uSmoothness;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float shininess = mix(8.0, 96.0, uSmoothness);
    float specular = pow(max(dot(n, h), 0.0), shininess) * uSmoothness * 0.6;
    vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse * 0.75) + uLightColor * specular;
    fragColor = vec4(mix(lit, uColor.rgb, uEmission), uColor.a);
}
)";

Vec3 Rgb(const Color& c, float scale = 1.0f) { return Vec3(c.r, c.g, c.b) * scale; }

}  // namespace

bool GlSceneRenderer::Init(std::string& error) {
    if (!_program.Build(kVertex, kFragment, error)) return false;
    glGenBuffers(1, &_instanceBuffer);
    _uViewProj = _program.Uniform("uViewProj");
    _uColor = _program.Uniform("uColor");
    _uEmission = _program.Uniform("uEmission");
    _uSmoothness = _program.Uniform("uSmoothness");
    _uLightDir = _program.Uniform("uLightDir");
    _uLightColor = _program.Uniform("uLightColor");
    _uSky = _program.Uniform("uSky");
    _uGround = _program.Uniform("uGround");
    _uCameraPos = _program.Uniform("uCameraPos");
    return true;
}

Lighting GlSceneRenderer::SceneLighting(const Scene& scene) {
    Lighting out;
    const Light* light = scene.FindObjectOfType<Light>();
    if (!light || !light->enabled()) return out;
    out.direction = glm::normalize(light->transform().forward());
    out.color = Rgb(light->color, light->intensity);
    out.ambientSky = Rgb(light->ambientSky);
    out.ambientGround = Rgb(light->ambientGround);
    return out;
}

GlSceneRenderer::~GlSceneRenderer() {
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

void GlSceneRenderer::DrawScene(const Scene& scene, const CameraView& camera) {
    _items.clear();
    scene.ForEachObject([this](const GameObject& obj) {
        if (!obj.activeInHierarchy()) return;
        for (const Component* c : obj.components()) {
            const auto* r = ComponentAs<MeshRenderer>(c);
            if (!r || !r->enabled() || !r->mesh) continue;
            _items.push_back({r->mesh, &r->materials, obj.transform().localToWorldMatrix()});
        }
    });
    Draw(_items, SceneLighting(scene), camera);
    _items.clear();  // keeps its capacity, but no mesh alive past the frame
}

void GlSceneRenderer::CollectSlots(const std::vector<DrawItem>& items, const CameraView& camera) {
    _opaque.clear();
    _translucent.clear();
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.materials) continue;
        // Scaled to nothing (hats pop in and out from zero): invisible, and no normal matrix.
        if (std::abs(glm::determinant(glm::mat3(item.model))) < 1e-12f) continue;
        const GlMesh& gpu = _meshes.Get(item.mesh);
        const float depth = (camera.view * item.model * Vec4(0, 0, 0, 1)).z;
        const std::size_t n = std::min(gpu.submeshes.size(), item.materials->size());
        for (std::size_t i = 0; i < n; ++i) {
            const Material* m = (*item.materials)[i];
            if (!m || gpu.submeshes[i].count == 0) continue;  // an empty slot draws nothing
            auto& list = m->color.a < 0.999f ? _translucent : _opaque;
            list.push_back({&gpu, &gpu.submeshes[i], m, &item.model, depth, static_cast<std::uint32_t>(list.size())});
        }
    }
    // Opaque slots are drawn in batches of one geometry and material, one instanced draw each:
    // the draws then count the kinds of things shown, not their number. Inside a batch and
    // between batches (by their nearest slot) near to far, so the depth test still rejects
    // hidden pixels early (this matters most on software GL).
    std::sort(_opaque.begin(), _opaque.end(), [](const Slot& a, const Slot& b) {
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        if (a.range != b.range) return a.range < b.range;
        if (a.material != b.material) return a.material < b.material;
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    // Translucent ones one by one, far to near, so each blends over what is behind.
    std::sort(_translucent.begin(), _translucent.end(),
              [](const Slot& a, const Slot& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
}

void GlSceneRenderer::AddInstance(const Slot& s) {
    Instance in;
    std::copy_n(glm::value_ptr(*s.model), 16, in.model);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(*s.model)));
    std::copy_n(glm::value_ptr(normal), 9, in.normal);
    _instances.push_back(in);
}

void GlSceneRenderer::BuildBatches() {
    _instances.clear();
    _batches.clear();
    for (std::size_t i = 0; i < _opaque.size(); ++i) {
        const Slot& s = _opaque[i];
        if (i == 0 || s.gpu != _opaque[i - 1].gpu || s.range != _opaque[i - 1].range || s.material != _opaque[i - 1].material)
            _batches.push_back({s.gpu, s.range, s.material, _instances.size(), 0, s.depth, false});
        AddInstance(s);
        ++_batches.back().count;
    }
    std::sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
    });
    // Translucent slots keep their far-to-near order; a run of them with one geometry and
    // material is still one draw, as instances are drawn in order.
    for (const Slot& s : _translucent) {
        const bool joins = !_batches.empty() && _batches.back().translucent && _batches.back().gpu == s.gpu &&
                           _batches.back().range == s.range && _batches.back().material == s.material;
        if (!joins) _batches.push_back({s.gpu, s.range, s.material, _instances.size(), 0, s.depth, true});
        AddInstance(s);
        ++_batches.back().count;
    }
}

void GlSceneRenderer::Draw(const std::vector<DrawItem>& items, const Lighting& lighting, const CameraView& camera) {
    CollectSlots(items, camera);
    BuildBatches();
    _drawCalls = 0;
    _program.Use();
    _program.Set(_uViewProj, camera.projection * camera.view);
    _program.Set(_uLightDir, lighting.direction);
    _program.Set(_uLightColor, lighting.color);
    _program.Set(_uSky, lighting.ambientSky);
    _program.Set(_uGround, lighting.ambientGround);
    _program.Set(_uCameraPos, camera.position);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    bool blending = false;
    for (const Batch& b : _batches) {
        if (b.translucent && !blending) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        DrawBatch(b);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlSceneRenderer::DrawBatch(const Batch& b) {
    _program.Set(_uColor, b.material->color);
    _program.Set(_uEmission, b.material->emission);
    _program.Set(_uSmoothness, b.material->smoothness);
    glBindVertexArray(b.gpu->vao);
    // The batch's rows go up on their own, so that the instance attributes always start at the
    // buffer's start: software GL compiles its vertex code afresh for every new set of
    // attribute offsets, and offsets that moved with the batch's place in the frame cost a
    // compile on later frames. A fresh store each time, so no draw waits for one before it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.count * sizeof(Instance)), &_instances[b.first], GL_STREAM_DRAW);
    // The instance attributes are the mesh's vertex array state.
    constexpr GLsizei stride = sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(3 + col);
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(col * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + col, 1);
    }
    for (GLuint col = 0; col < 3; ++col) {
        glEnableVertexAttribArray(7 + col);
        glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>((16 + col * 3) * sizeof(float)));
        glVertexAttribDivisor(7 + col, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, b.range->count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(b.range->offset),
                            static_cast<GLsizei>(b.count));
    ++_drawCalls;
}

}  // namespace engine
