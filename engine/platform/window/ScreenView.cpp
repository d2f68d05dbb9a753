// ScreenView.cpp -- the full view and mapping the cursor into it.
#include "engine/platform/window/ScreenView.hpp"

namespace engine {

// Uses the whole framebuffer as the view, and maps a cursor into it by scaling window units to
// pixels before flipping y.
Viewport FullView(int framebufferWidth, int framebufferHeight) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0) return {};
    return {0, 0, framebufferWidth, framebufferHeight};
}

Vec2 CursorToViewport(const Vec2& cursor, const Vec2& windowSize, const Vec2& framebufferSize, const Viewport& viewport) {
    const float sx = windowSize.x > 0 ? framebufferSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? framebufferSize.y / windowSize.y : 1.0f;
    const float px = cursor.x * sx;
    // With a 960-unit window over 1920 pixels, cursor y 100 becomes 200 from the top, so 1720 from
    // the bottom.
    const float pyFromBottom = framebufferSize.y - cursor.y * sy;
    return {px - static_cast<float>(viewport.x), pyFromBottom - static_cast<float>(viewport.y)};
}

}  // namespace engine
