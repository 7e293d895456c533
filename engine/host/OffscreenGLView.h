#pragma once
// A GL ES 2.0 view with no window: EGL on Mesa's surfaceless platform drawing into a pbuffer of a
// fixed size. It needs no display, so tests, CI and frame captures use it.
//
// Usage:
//     RefPtr<OffscreenGLView> view = OffscreenGLView::create("Velmora", 768, 1024);
//     if (view) { view->setDesignResolutionSize(1536, 2048, ResolutionPolicy::NoBorder); ... }
#include <string>

#include "engine/host/GLView.h"

namespace engine {

class OffscreenGLView : public GLView
{
public:
    /// Autoreleased; null (and one log line) when no EGL display or context can be had.
    static OffscreenGLView* create(const std::string& viewName, int width, int height);

    bool init(const std::string& viewName, int width, int height);
    bool isOpenGLReady() const override;
    void makeCurrent() override;
    void swapBuffers() override;
    void end() override;

    OffscreenGLView();
    ~OffscreenGLView() override;

private:
    void* m_display = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
};

} // namespace engine
