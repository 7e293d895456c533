/*
 * Changes screens by keeping two stacks in step: the manager's own deque of scenes and the
 * director's. A move updates the deque, the current scene and the pause flags, and has the
 * director run, replace, push or pop to match. Layers and dialogs are either wrapped in a new
 * scene that takes the same path, or put on the current scene, whose own stacks remember them for
 * closing. The toast is only state here, counted down from outside, and shakes run as one tagged
 * action on the current scene.
 */
#include "framework/scene/UIManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/RepeatForever.h"
#include "engine/host/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/log/Log.h"
#include "framework/scene/Shake.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIScene.h"

namespace ruvo {

namespace {

engine::Director& director()
{
    return engine::Director::instance();
}

/// A layer of `color` over the whole window, placed by its lower-left corner.
engine::LayerColor* windowCover(engine::Color4B color)
{
    engine::LayerColor* cover = engine::LayerColor::create(color);
    cover->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    return cover;
}

} // namespace

UIManager::UIManager()
{
    reset();
}

void UIManager::reset()
{
    m_pCurScene = nullptr;
    m_pRootScene = nullptr;
    m_dequeScenes.clear();
    m_posScene = engine::Vec2();
    m_fToastRemaining = 0.0f;
    m_fToastShowTime = 2.0f;
    m_strToast.clear();
    // The toast's measures are taken here, so the director must know its visible size when the
    // manager is first made, and the rectangle stays as it is until the next reset. A visible area
    // of 960 by 640 gives a rectangle of 950 by 128 and a font size of 0.05 * 640 = 32.
    const engine::Size visible = director().getVisibleSize();
    m_rectToast = engine::Rect(director().getVisibleOrigin(),
                               engine::Size(visible.width - 10.0f, visible.height * 0.2f));
    m_fToastFontSize = 0.05f * std::min(visible.width, visible.height);
}

// -- Open --------------------------------------------------------------------------------------

void UIManager::openScene(UIScene* scene, TransitionType type, TransitionParam param)
{
    // The assert stops a debug build; where asserts are compiled out, the check below turns the
    // call into nothing.
    assert(scene != nullptr && "openScene of a null scene");
    if (scene == nullptr) {
        return;
    }
    // The deque holds bare pointers, so the flags are cleared while the director still holds the
    // scenes; once it lets them go, these pointers must not be followed.
    while (!m_dequeScenes.empty()) {
        m_dequeScenes.back()->setIsPauseGame(false);
        m_dequeScenes.pop_back();
    }
    if (m_pRootScene != m_pCurScene) {
        // A pause scene shows: the scenes it covers go now, and run their finish callbacks.
        director().clearSceneOnlyRunScene();
    }
    m_pCurScene = scene;
    m_pRootScene = scene;
    m_dequeScenes.push_back(scene);
    scene->setIsPauseGame(false);

    // The deque and both pointers keep the scene itself, not the transition around it, so dialogs,
    // layers and shakes asked for while the transition plays go to the scene that stays.
    engine::Scene* shown = makeTransition(type, param, scene);
    if (director().getRunningScene() == nullptr) {
        director().runWithScene(shown);
    } else {
        director().replaceScene(shown);
    }
}

void UIManager::openScene(UILayer* layer, TransitionType type, TransitionParam param)
{
    assert(layer != nullptr && "openScene of a null layer");
    // A missing layer and a failed holder both end as a null scene, so the one check below covers
    // them and no holder is made for nothing.
    UIScene* scene = layer != nullptr ? makeHolderScene("openScene") : nullptr;
    if (scene == nullptr) {
        return;
    }
    // The layer does not enter the scene's layer stack, so closeLayer does not take it away.
    scene->addChild(layer);
    openScene(scene, type, param);
}

UIScene* UIManager::makeHolderScene(const char* caller)
{
    UIScene* scene = engine::make<UIScene>();
    if (scene == nullptr) {
        RUVO_LOG("makeHolderScene", "no scene could be made for %s; the screen is not shown", caller);
    }
    return scene;
}

// -- Pause and resume --------------------------------------------------------------------------

void UIManager::pauseScene(UIScene* scene, bool dim, engine::Color4B color)
{
    assert(scene != nullptr && "pauseScene of a null scene");
    if (scene == nullptr) {
        return;
    }
    if (m_pCurScene == nullptr) {
        RUVO_LOG("pauseScene", "no scene is open, so there is nothing to pause");
        return;
    }
    addFrameBackground(scene, dim, color);
    // The flag goes to the scene being covered, so it must be set before the current pointer moves
    // on to the pause scene.
    m_pCurScene->setIsPauseGame(true);
    m_dequeScenes.push_back(scene);
    m_pCurScene = scene;
    director().pushScene(scene);
}

void UIManager::pauseScene(UIDialog* dialog, bool dim, engine::Color4B color)
{
    assert(dialog != nullptr && "pauseScene of a null dialog");
    UIScene* scene = dialog != nullptr ? makeHolderScene("pauseScene") : nullptr;
    if (scene == nullptr) {
        return;
    }
    // The dialog is not put on the dialog stack, so closeDialog does not find it; it goes away
    // with its scene through resumeScene.
    scene->addChild(dialog, kDialogZOrder);
    pauseScene(scene, dim, color);
}

void UIManager::pauseScene(UILayer* layer, bool dim, engine::Color4B color)
{
    assert(layer != nullptr && "pauseScene of a null layer");
    UIScene* scene = layer != nullptr ? makeHolderScene("pauseScene") : nullptr;
    if (scene == nullptr) {
        return;
    }
    // Pushed before the size is read, so the first layer gets 10 + 1 = 11. Being on the stack, it
    // can be closed with closeLayer.
    scene->getLayerStack().push_back(layer);
    scene->addChild(layer, kLayerZOrder + static_cast<int>(scene->getLayerStack().size()));
    pauseScene(scene, dim, color);
}

void UIManager::addFrameBackground(UIScene* scene, bool dim, engine::Color4B color)
{
    const engine::Size window = director().getWinSize();
    engine::Layer* background = engine::Layer::create();
    background->setPosition(0.0f, 0.0f);
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    scene->addChild(background, -1);

    // Without a view, or when no pixels can be read, the pause scene simply has no picture behind
    // it; the dimming below does not depend on one.
    engine::GLView* view = director().getOpenGLView();
    if (view != nullptr) {
        const engine::Size frame = view->getFrameSize();
        // Rows come bottom-up from the frame buffer; the sprite's vertical flip puts them right.
        std::vector<std::uint8_t> pixels = view->readFramePixels();
        engine::Texture2D* texture =
            pixels.empty() ? nullptr
                           : engine::Texture2D::createWithData(pixels.data(), static_cast<int>(frame.width),
                                                               static_cast<int>(frame.height));
        if (texture != nullptr) {
            engine::Sprite* screenshot = engine::Sprite::createWithTexture(texture);
            // The picture is measured in frame pixels, the scene in design units. At a view scale
            // of 2, a frame 1920 pixels wide is drawn at half size and covers 960 units.
            screenshot->setScale(1.0f / view->getScaleX(), 1.0f / view->getScaleY());
            screenshot->setFlippedY(true);
            screenshot->setPosition(window.width * 0.5f, window.height * 0.5f);
            background->addChild(screenshot, -1);
        }
    }
    // The cover belongs to the background, so it darkens the picture and not the screen in front
    // of it.
    if (dim) {
        background->addChild(windowCover(color));
    }
}

void UIManager::resumeScene()
{
    if (m_dequeScenes.empty()) {
        return;
    }
    m_dequeScenes.pop_back();
    // When the last entry goes, the root is still the scene to return to, so it becomes current
    // although the deque is now empty.
    if (m_dequeScenes.empty()) {
        m_pCurScene = m_pRootScene;
        director().popToRootScene();
    } else {
        m_pCurScene = m_dequeScenes.back();
        director().popScene();
    }
    // The scene that shows again loses the mark that pauseScene gave it.
    if (m_pCurScene != nullptr) {
        m_pCurScene->setIsPauseGame(false);
    }
}

void UIManager::resumeToRootScene()
{
    // Stops at one entry, so the root keeps its place on the deque. The flags are cleared before
    // the director pops, while it still holds these scenes.
    while (m_dequeScenes.size() > 1) {
        m_dequeScenes.back()->setIsPauseGame(false);
        m_dequeScenes.pop_back();
    }
    director().popToRootScene();
    m_pCurScene = m_pRootScene;
    if (m_pCurScene != nullptr) {
        m_pCurScene->setIsPauseGame(false);
    }
}

// -- Dialogs and layers ------------------------------------------------------------------------

void UIManager::showDialog(UIDialog* dialog, bool modal, engine::Color4B color)
{
    assert(dialog != nullptr && "showDialog of a null dialog");
    if (m_pCurScene == nullptr || dialog == nullptr) {
        return;
    }
    // As a child of the dialog the cover disappears together with it, and -2 keeps it behind the
    // dialog's content.
    if (modal) {
        dialog->addChild(windowCover(color), -2);
    }
    std::deque<engine::RefPtr<UIDialog>>& dialogs = m_pCurScene->getDialogStack();
    dialogs.push_back(dialog);
    // The size already counts this dialog: the first gets 1001, the second 1002, so the newest
    // lies in front.
    m_pCurScene->addChild(dialog, kDialogZOrder + static_cast<int>(dialogs.size()));
}

namespace {

/// Removes the top entry of a scene's stack from the scene (when it is still there) and pops it.
template <class Screen>
void closeTop(engine::Node& scene, std::deque<engine::RefPtr<Screen>>& stack)
{
    if (stack.empty()) {
        return;
    }
    Screen* top = stack.back().get();
    // A screen may have left the scene by another way; then only its entry is dropped. The removal
    // comes before the pop because the stack's reference keeps the screen alive until then.
    if (top->getParent() == &scene) {
        scene.removeChild(top, true);
    }
    stack.pop_back();
}

} // namespace

void UIManager::closeDialog()
{
    if (m_pCurScene != nullptr) {
        closeTop(*m_pCurScene, m_pCurScene->getDialogStack());
    }
}

void UIManager::closeAllDialog()
{
    // Each round pops one entry, even for a dialog that is no longer a child, so the loop comes to
    // an end.
    while (m_pCurScene != nullptr && !m_pCurScene->getDialogStack().empty()) {
        closeDialog();
    }
}

void UIManager::showLayer(UILayer* layer)
{
    assert(layer != nullptr && "showLayer of a null layer");
    if (m_pCurScene == nullptr || layer == nullptr) {
        return;
    }
    std::deque<engine::RefPtr<UILayer>>& layers = m_pCurScene->getLayerStack();
    layers.push_back(layer);
    // Layers start at 11 and dialogs at 1001, so a dialog lies in front of the layers whichever
    // was shown first.
    m_pCurScene->addChild(layer, kLayerZOrder + static_cast<int>(layers.size()));
}

void UIManager::closeLayer()
{
    if (m_pCurScene != nullptr) {
        closeTop(*m_pCurScene, m_pCurScene->getLayerStack());
    }
}

// -- Toast -------------------------------------------------------------------------------------

void UIManager::showToast(const std::string& text, float fontSize)
{
    m_strToast = text;
    if (fontSize > 0.0f) {
        m_fToastFontSize = fontSize;
    }
    // A new toast replaces the old one instead of waiting for it: shown 1.5 s into another, it
    // gets the full 2 s again, not the 0.5 s left.
    m_fToastRemaining = m_fToastShowTime;
}

void UIManager::upShowToast(float dt)
{
    m_fToastRemaining = std::max(0.0f, m_fToastRemaining - dt);
}

// -- Shake -------------------------------------------------------------------------------------

void UIManager::runShake(engine::Action* shake)
{
    if (m_pCurScene == nullptr || shake == nullptr) {
        return;
    }
    // A shake still running would hand its jittered position to the new one as the place to end
    // at; stopped first, it puts the scene back where it belongs.
    m_pCurScene->stopActionByTag(kShakeActionTag);
    // Read after the old shake has stopped and before the new one starts, so it is the resting
    // position, which unShakeScene puts back.
    m_posScene = m_pCurScene->getPosition();
    shake->setTag(kShakeActionTag);
    m_pCurScene->runAction(shake);
}

void UIManager::shakeSceneOnly(float duration, float strengthX, float strengthY)
{
    if (m_pCurScene != nullptr) {
        runShake(ShakeM::createWithStrength(duration, strengthX, strengthY));
    }
}

void UIManager::shakeSceneOnly(float duration, float strength)
{
    shakeSceneOnly(duration, strength, strength);
}

void UIManager::shakeScene(float duration, float strengthX, float strengthY)
{
    if (m_pCurScene == nullptr) {
        return;
    }
    Shake* shake = Shake::create(duration, strengthX, strengthY);
    // The repeat starts the shake again after each duration, so the duration sets the length of
    // one round, not of the whole rattle. If the shake cannot be made, runShake gets null and does
    // nothing.
    runShake(shake != nullptr ? engine::RepeatForever::create(shake) : nullptr);
}

void UIManager::shakeScene(float duration, float strength)
{
    shakeScene(duration, strength, strength);
}

void UIManager::unShakeScene()
{
    if (m_pCurScene == nullptr) {
        return;
    }
    m_pCurScene->stopActionByTag(kShakeActionTag);
    // Set after the stop, because a shake still running would move the scene again at its next
    // update.
    m_pCurScene->setPosition(m_posScene);
}

} // namespace ruvo
