#pragma once
// A timed change from the running scene to a new one, with a look of its own.
//
// Replacing (or pushing) with a transition instead of the bare scene:
//     director.replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.5f, next));
//
// Steps the two scenes get, in this order:
//  1. when the transition starts: the outgoing scene's exit-started step, then the incoming
//     scene's enter step;
//  2. every frame for `duration` seconds: both scenes keep running; each is drawn into a
//     texture of its own and the two are composed as the kind's look says;
//  3. at the end the transition hands over to the incoming scene (a replace of itself):
//     the outgoing scene's exit step, then the incoming scene's enter-finished step, then the
//     outgoing scene's cleanup unless it is still on the stack (the transition was pushed).
// Replaced by another scene before its end, it lets both of its scenes go: each gets its exit
// step (and cleanup), and the replacing scene enters as usual.
// Input is held while it runs: only nodes under the running scene hear touches and keys, and
// neither scene is under the transition.
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace engine {

/// The looks. "Out" is the outgoing scene, "in" the incoming one.
enum class TransitionKind
{
    JumpZoom,          ///< out shrinks and jumps away; in jumps in and grows
    RadialCCW,         ///< out wiped away by a hand turning counter-clockwise from twelve
    RadialCW,          ///< the same, clockwise
    WipeHorizontal,    ///< out wiped away from the right edge to the left
    WipeVertical,      ///< out wiped away from the top down
    WipeCentreOut,     ///< in grows from the centre
    WipeEdgesIn,       ///< out shrinks to the centre
    CrossFade,         ///< in fades in over out
    PageTurn,          ///< out curls away like a page (backwards: in curls back in)
    TilesFadeTopRight, ///< out's tiles shrink away in a wave toward the top right
    TilesFadeBottomLeft,
    StripsFadeUp,      ///< out's strips shrink away from the bottom up
    StripsFadeDown,
    TilesTurnOff,      ///< out's tiles go out one by one in random order
    SplitRows,         ///< out's rows slide apart sideways, then in's rows slide together
    SplitColumns,      ///< the same with columns up and down
    FadeThroughColour, ///< out fades to the colour, then in fades in from it
    FlipX,             ///< out turns over about the vertical axis; in is its back
    FlipY,             ///< the same about the horizontal axis
    FlipAngular,       ///< the same about a diagonal
    ShrinkGrow,        ///< out shrinks away while in grows
    RotoZoom,          ///< out spins away small; in spins back large
    MoveInLeft,        ///< in moves in over out from the left
    MoveInRight,
    MoveInBottom,
    MoveInTop,
    SlideInLeft,       ///< in slides in from the left and pushes out away
    SlideInRight,
    SlideInTop,
    SlideInBottom,
};

/// How the flips turn: the first orientation is left over (FlipX, FlipAngular) or up over
/// (FlipY), the second right over or down over.
enum class TransitionOrientation
{
    Default,
    LeftOver,
    RightOver,
    UpOver,
    DownOver,
};

struct TransitionOptions
{
    /// Page turn only.
    bool backwards = false;
    /// The flips only; Default takes the kind's own (right over, up over, right over).
    TransitionOrientation orientation = TransitionOrientation::Default;
    /// FadeThroughColour only.
    Color3B colour = Color3B::black();
};

class TransitionScene : public Scene
{
public:
    /// Null when there is no incoming scene or it is already the running scene.
    static TransitionScene* create(TransitionKind kind, float duration, Scene* inScene,
                                   const TransitionOptions& options = {});
    bool initWithKind(TransitionKind kind, float duration, Scene* inScene, const TransitionOptions& options);

    bool isTransition() const override { return true; }
    TransitionKind getKind() const { return m_kind; }
    const TransitionOptions& getOptions() const { return m_options; }
    float getDuration() const { return m_duration; }
    /// 0 at the start, 1 at the end.
    float getProgress() const;
    Scene* getInScene() const { return m_in.get(); }
    /// Null when the transition started with no scene running.
    Scene* getOutScene() const { return m_out.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;

private:
    void finish();
    /// Draws a scene into its target, made to the size of the drawn frame.
    Texture2D* drawIntoTarget(Renderer& renderer, Scene* scene, RefPtr<RenderTexture>& target);

    TransitionKind m_kind = TransitionKind::CrossFade;
    TransitionOptions m_options;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    RefPtr<RenderTexture> m_inTarget;
    RefPtr<RenderTexture> m_outTarget;
};

} // namespace engine
