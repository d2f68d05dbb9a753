// GlSceneRenderer.cpp -- lit mesh drawing.
#include "engine/render/gl/GlSceneRenderer.hpp"

#include <algorithm>
#include <cmath>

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
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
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
    _uModel = _program.Uniform("uModel");
    _uNormal = _program.Uniform("uNormal");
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

void GlSceneRenderer::DrawScene(const Scene& scene, const CameraView& camera) {
    _items.clear();
    for (const GameObject* obj : scene.Objects()) {
        if (!obj->activeInHierarchy()) continue;
        for (const auto& c : obj->components()) {
            const auto* r = ComponentAs<MeshRenderer>(c);
            if (!r || !r->enabled() || !r->mesh) continue;
            _items.push_back({r->mesh, &r->materials, obj->transform().localToWorldMatrix()});
        }
    }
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
            Slot s{&gpu, &gpu.submeshes[i], m, &item.model, depth};
            (m->color.a < 0.999f ? _translucent : _opaque).push_back(s);
        }
    }
    // Opaque near to far, so the depth test rejects hidden pixels before they are shaded (this
    // matters most on software GL); translucent far to near, so each blends over what is behind.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Slot& a, const Slot& b) { return a.depth < b.depth; });
    std::stable_sort(_translucent.begin(), _translucent.end(), [](const Slot& a, const Slot& b) { return a.depth > b.depth; });
}

void GlSceneRenderer::Draw(const std::vector<DrawItem>& items, const Lighting& lighting, const CameraView& camera) {
    CollectSlots(items, camera);
    _drawCalls = 0;
    _program.Use();
    _program.Set(_uViewProj, camera.projection * camera.view);
    _program.Set(_uLightDir, lighting.direction);
    _program.Set(_uLightColor, lighting.color);
    _program.Set(_uSky, lighting.ambientSky);
    _program.Set(_uGround, lighting.ambientGround);
    _program.Set(_uCameraPos, camera.position);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Slot& s : _opaque) DrawSlot(s);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Slot& s : _translucent) DrawSlot(s);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlSceneRenderer::DrawSlot(const Slot& slot) {
    _program.Set(_uModel, *slot.model);
    _program.Set(_uNormal, glm::transpose(glm::inverse(glm::mat3(*slot.model))));
    _program.Set(_uColor, slot.material->color);
    _program.Set(_uEmission, slot.material->emission);
    _program.Set(_uSmoothness, slot.material->smoothness);
    glBindVertexArray(slot.gpu->vao);
    glDrawElements(GL_TRIANGLES, slot.range->count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(slot.range->offset));
    ++_drawCalls;
}

}  // namespace engine
