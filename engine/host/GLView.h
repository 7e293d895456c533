#pragma once
// The surface the director draws into, and the mapping from the design resolution to its pixels.
//
// Coordinates: the game positions everything in design units (1536 x 2048 for this game, y up).
// With the no-border policy the design area is scaled uniformly to cover the whole frame; what
// does not fit is cut off equally on both sides. So:
//     scale          = max(frame w / design w, frame h / design h)   (scale x == scale y)
//     visible size   = frame size / scale        (<= the design size on one axis)
//     visible origin = (design size - visible size) / 2
//     viewport       = the design area in frame pixels, centred (it may exceed the frame)
// Frame pixels have their origin at the lower-left corner as GL has them; window events are
// converted with convertWindowToDesign (origin top-left, y down).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {

/// Bit depths a view asks for when it makes its GL context.
struct GLContextAttrs
{
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

enum class ResolutionPolicy
{
    /// Fills the frame with the design area, cutting off what does not fit.
    NoBorder,
};

class GLView : public Ref
{
public:
    /// Applies to views made after the call (the application sets it before the first view).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return m_viewName; }

    /// True while the view has a usable GL context.
    virtual bool isOpenGLReady() const = 0;
    virtual void makeCurrent() = 0;
    /// Ends the frame just drawn: shows it (a window) or hands it to the driver (offscreen).
    virtual void swapBuffers() = 0;
    /// Destroys the GL context and, for a window, the window. Safe to call twice.
    virtual void end() = 0;
    /// Turns pending window-system events into input and lifecycle steps; nothing offscreen.
    virtual void pollEvents() {}
    /// True for a window on a screen (its frames are paced in real time).
    virtual bool isWindow() const { return false; }
    /// True once the user asked to close the window.
    virtual bool windowShouldClose() const { return false; }
    /// The GL frame buffer that frames are drawn into and read back from (0: the surface's own).
    virtual GLuint frameBuffer() { return 0; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    /// In pixels.
    Size getFrameSize() const { return m_frameSize; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// The part of the design area that shows, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// The design area in frame pixels (origin lower-left).
    Rect getViewPortRect() const { return m_viewPort; }

    /// A point of the window (pixels, origin top-left, y down) in design units (origin lower-left).
    Vec2 convertWindowToDesign(Vec2 windowPixel) const;
    /// Sets the GL viewport of the frame buffer to the design area.
    void applyViewport() const;
    /// Starts drawing a frame: makes the context current, targets the frame buffer with the design
    /// area's viewport and projection (design units, y up), and clears it to `clearColor`.
    void beginFrame(const Color4F& clearColor = Color4F(0, 0, 0, 1));

    /// Reads the whole frame buffer back: frame width x height x 4 bytes, RGBA, the bottom row first
    /// (as glReadPixels gives it). Empty when the view has no context.
    std::vector<std::uint8_t> readFramePixels();
    /// The frame buffer as a picture, the top row first.
    Image captureFrame();
    /// Writes the frame buffer as a PNG file; false (and one log line) when it cannot.
    [[nodiscard]] bool saveFrameAsPng(const std::string& path);

protected:
    explicit GLView(std::string viewName);
    ~GLView() override;

    void setViewName(std::string viewName) { m_viewName = std::move(viewName); }
    /// Called by the concrete view when it knows (or its window changes) its size in pixels.
    void setFrameSize(float width, float height);
    /// The id under which GL objects remember the context they were made in.
    std::uint64_t contextId() const { return m_contextId; }
    void announceCurrent() const;
    void assignContextId();
    void retireContextId();

private:
    void updateDesignResolution();

    std::string m_viewName;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    bool m_hasDesignSize = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_viewPort;
    std::uint64_t m_contextId = 0;
};

} // namespace engine
