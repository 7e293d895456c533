#pragma once
// Turning a rectangle in design units into the screen pixels that the platform's ad views use.

namespace ruvo {

/// What the GL view says about the screen: the window height in design units, the scales from
/// design units to pixels and the viewport's origin in pixels.
struct AdViewMetrics
{
    float designHeight = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float viewportX = 0.0f;
    float viewportY = 0.0f;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
};

struct AdViewPixels
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The design point (x, y) in UI coordinates (origin top left, y down): (x, designHeight - y).
inline float uiY(float y, const AdViewMetrics& metrics) { return metrics.designHeight - y; }

/// Pixel x = sx * ui.x + ox, pixel y = sy * ui.y + oy, sizes scaled; each truncated toward zero.
inline AdViewPixels toAdViewPixels(float x, float y, float width, float height, const AdViewMetrics& metrics)
{
    AdViewPixels pixels;
    pixels.x = static_cast<int>(metrics.scaleX * x + metrics.viewportX);
    pixels.y = static_cast<int>(metrics.scaleY * uiY(y, metrics) + metrics.viewportY);
    pixels.width = static_cast<int>(width * metrics.scaleX);
    pixels.height = static_cast<int>(height * metrics.scaleY);
    return pixels;
}

} // namespace ruvo
