// ScreenView.hpp -- the game's view of a framebuffer of any shape (all of it: the game frames
// itself for the real aspect, so nothing is letterboxed), and how window cursor coordinates map
// into it. Pure arithmetic, shared by the window and its tests.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/gl/Viewport.hpp"

namespace engine {

// The whole framebuffer; empty for a minimised window (no pixels).
Viewport FullView(int framebufferWidth, int framebufferHeight);

// A cursor position in window coordinates (origin top left, screen units) as pixels of the
// viewport (origin bottom left). HiDPI windows have more framebuffer pixels than window units.
Vec2 CursorToViewport(const Vec2& cursor, const Vec2& windowSize, const Vec2& framebufferSize, const Viewport& viewport);

}  // namespace engine
