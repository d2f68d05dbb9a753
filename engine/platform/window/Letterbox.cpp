// Letterbox.cpp -- fitting the portrait view and mapping the cursor into it.
#include "engine/platform/window/Letterbox.hpp"

#include <cmath>

namespace engine {

// Tries the view at full width first and falls back to full height when that is too tall, then
// maps a window cursor into the view by scaling to pixels, flipping y and subtracting the view's
// corner.
Viewport Letterbox(int framebufferWidth, int framebufferHeight, float aspect) {
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || aspect <= 0.0f) return {};
    int w = framebufferWidth;
    int h = static_cast<int>(std::lround(static_cast<float>(w) / aspect));
    // A 1920x1080 framebuffer at aspect 0.5625 would need 3413 rows, so height becomes 1080, width
    // 608, and x starts at 656.
    if (h > framebufferHeight) {
        h = framebufferHeight;
        w = static_cast<int>(std::lround(static_cast<float>(h) * aspect));
    }
    return {(framebufferWidth - w) / 2, (framebufferHeight - h) / 2, w, h};
}

Vec2 CursorToViewport(const Vec2& cursor, const Vec2& windowSize, const Vec2& framebufferSize, const Viewport& viewport) {
    const float sx = windowSize.x > 0 ? framebufferSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? framebufferSize.y / windowSize.y : 1.0f;
    const float px = cursor.x * sx;
    const float pyFromBottom = framebufferSize.y - cursor.y * sy;
    return {px - static_cast<float>(viewport.x), pyFromBottom - static_cast<float>(viewport.y)};
}

}  // namespace engine
