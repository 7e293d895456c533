#pragma once
// The stage the screen tour plays on: one offscreen view, the real director stepped at its fixed
// frame interval, the shipped tables, a fresh progress record per shot and real injected input.
// Each shot is written as a PNG and kept, scaled down, for the contact sheet.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/render/Image.h"

namespace engine::ui {
class Widget;
}
class UserData;

namespace tour {

enum class Language { English, Chinese };

struct Shot
{
    std::string name;
    engine::Image thumbnail;
};

class TourStage
{
public:
    /// Frame pixels of a shot: half the design resolution on each axis.
    static constexpr int kFrameWidth = 768;
    static constexpr int kFrameHeight = 1024;

    /// False (with a line on stderr) when no offscreen view can be made or the folder cannot be.
    bool open(const std::string& outFolder);
    /// A new shot: every scene, timer and action dropped, a fresh progress record, the language's
    /// texts, the same random seed.
    void begin(Language language);
    /// The fresh progress record of this shot, for a test to advance before opening a screen.
    static UserData& progress();
    Language language() const { return m_language; }

    /// Steps the frames, drawing only the last one.
    void stepFrames(int frames);
    void stepUndrawn(int frames);
    void seconds(float s) { stepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    /// A finger down and up on the widget's centre, one undrawn frame each.
    void tap(engine::ui::Widget* widget);
    /// A finger put down at a design point (and kept there), one undrawn frame.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    /// The widget of that name anywhere below the scene on show; null when there is none.
    static engine::ui::Widget* find(const std::string& name);

    /// Draws the current frame, writes `<out>/<name>-<en|zh>.png` and keeps a thumbnail.
    void capture(const std::string& name);
    bool writeContactSheet(const std::string& file) const;
    int failures() const { return m_failures; }
    void fail(const std::string& what);

    const std::vector<Shot>& shots() const { return m_shots; }

private:
    engine::RefPtr<engine::OffscreenGLView> m_view;
    std::string m_out;
    Language m_language = Language::English;
    std::vector<Shot> m_shots;
    int m_failures = 0;
};

} // namespace tour
