#pragma once
// The one place through which screens change.
//
// It keeps its own stack of UIScenes beside the director's: the root scene at the bottom and one
// entry per pause above it (it holds no references; the director does). Moves:
//  - openScene: the new scene becomes the only one; paused scenes under a pause scene are
//    dropped, and their finish callbacks run;
//  - pauseScene: the current scene is marked game-paused and covered by a new scene whose
//    background is a screenshot of the last drawn frame (dimmed when asked), so the covered
//    scene stands still and its start and finish callbacks do not run;
//  - resumeScene: back to the scene under the top one, which does not start again;
//  - showDialog / closeDialog: dialogs on the current scene, above its screens.
// Scene changes take effect in the director's next scene step (the same frame when asked
// during an update or an input callback).
//
// It also holds the toast (a text shown for two seconds by whichever UIScene runs) and shakes
// the current scene.
//
// Usage:
//     UIManager::getIntance()->openScene(menu, TRANSITION_NONE, TransitionParam());
//     UIManager::getIntance()->pauseScene(pauseDialog, false, engine::Color4B(0, 0, 0, 200));
//     UIManager::getIntance()->showToast("Not enough coins", 0);
#include <deque>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "framework/scene/TransitionType.h"
#include "framework/tools/Singleton.h"

namespace ruvo {

class UIDialog;
class UILayer;
class UIScene;

class UIManager : public Singleton<UIManager>
{
public:
    static constexpr int kShakeActionTag = 100;
    static constexpr int kDialogZOrder = 1000;
    static constexpr int kLayerZOrder = 10;

    /// Makes the scene the new root, with the transition of `type`.
    void openScene(UIScene* scene, TransitionType type, TransitionParam param);
    /// Opens a new scene that holds the layer as a plain child. Nothing changes when that scene
    /// cannot be made.
    void openScene(UILayer* layer, TransitionType type, TransitionParam param);

    /// Covers the current scene with `scene`, over a screenshot dimmed by `color` when `dim`.
    /// Nothing happens before the first scene is open.
    void pauseScene(UIScene* scene, bool dim, engine::Color4B color);
    /// The dialog alone in a new scene, at z-order 1000.
    void pauseScene(UIDialog* dialog, bool dim, engine::Color4B color);
    /// The layer on the new scene's layer stack, at z-order 10 + the stack's size.
    void pauseScene(UILayer* layer, bool dim, engine::Color4B color);
    /// Pops back to the scene under the top one; nothing with an empty stack.
    void resumeScene();
    /// Unpauses and drops every scene above the root, which becomes current.
    void resumeToRootScene();

    /// On the current scene at z-order 1000 + the number of its dialogs; a modal dialog carries
    /// a layer of `color` over the window behind its own content. Nothing without a scene.
    void showDialog(UIDialog* dialog, bool modal, engine::Color4B color);
    /// Removes the most recent dialog of the current scene (if it is still a child) and pops it.
    void closeDialog();
    void closeAllDialog();
    void showLayer(UILayer* layer);
    void closeLayer();

    UIScene* getNowScene() const { return m_pCurScene; }
    UIScene* getRootScene() const { return m_pRootScene; }
    /// Bottom first.
    const std::deque<UIScene*>& getSceneStack() const { return m_dequeScenes; }

    /// Shows `text` for two seconds from now; a font size above 0 becomes the default size of
    /// this and every later toast.
    void showToast(const std::string& text, float fontSize);
    /// Counts the toast's time down (never below 0); the running UIScene calls it every frame.
    void upShowToast(float dt);
    bool getIsShowToast() const { return m_fToastRemaining > 0.0f; }
    const engine::Rect& getToastRect() const { return m_rectToast; }
    float getToastDefaultFontSize() const { return m_fToastFontSize; }
    float getShowToastTime() const { return m_fToastShowTime; }
    const std::string& getToasContent() const { return m_strToast; }

    /// Jitters the current scene within the strengths of its position for `duration` seconds.
    /// Either shake first stops one still running, so the scene always ends where it belongs.
    void shakeSceneOnly(float duration, float strengthX, float strengthY);
    void shakeSceneOnly(float duration, float strength);
    /// Rattles the current scene until unShakeScene.
    void shakeScene(float duration, float strengthX, float strengthY);
    void shakeScene(float duration, float strength);
    void unShakeScene();

    /// After an engine restart (the director dropped every scene): forgets the scenes without
    /// touching them and starts again as a manager made now.
    void reset();

private:
    friend class Singleton<UIManager>;
    UIManager();

    /// A new scene for a layer or dialog; null (logged) when it cannot be made.
    static UIScene* makeHolderScene(const char* caller);
    /// The screenshot of the last drawn frame under `scene`, dimmed when asked.
    static void addFrameBackground(UIScene* scene, bool dim, engine::Color4B color);
    void runShake(engine::Action* shake);

    UIScene* m_pCurScene = nullptr;
    UIScene* m_pRootScene = nullptr;
    std::deque<UIScene*> m_dequeScenes;
    engine::Vec2 m_posScene;
    float m_fToastRemaining = 0.0f;
    float m_fToastShowTime = 2.0f;
    std::string m_strToast;
    engine::Rect m_rectToast;
    float m_fToastFontSize = 0.0f;
};

} // namespace ruvo
