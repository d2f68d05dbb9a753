// Letterbox.hpp -- where the portrait game view sits inside a framebuffer of any shape, and how
// window cursor coordinates map into it. Pure arithmetic, shared by the window and its tests.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

// The largest rectangle of the given aspect (width / height) centred in the framebuffer.
Viewport Letterbox(int framebufferWidth, int framebufferHeight, float aspect);

// A cursor position in window coordinates (origin top left, screen units) as pixels of the
// viewport (origin bottom left). HiDPI windows have more framebuffer pixels than window units.
Vec2 CursorToViewport(const Vec2& cursor, const Vec2& windowSize, const Vec2& framebufferSize, const Viewport& viewport);

}  // namespace engine
