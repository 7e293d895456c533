/*
 * Runs a timed change between two scenes as a scene of its own. It takes the running scene as the
 * outgoing one when initialised, passes enter, exit and cleanup steps on to both, and counts time
 * in update until finish hands over to the incoming scene. m_finished is what onExit and cleanup
 * use to tell a full run from an early replacement. On each visit both scenes are drawn into
 * textures, which paintTransition then composes.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"
#include "engine/host/GLView.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionLooks.h"

namespace engine {

TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* inScene,
                                         const TransitionOptions& options)
{
    return makeVia(&TransitionScene::initWithKind, kind, duration, inScene, options);
}

bool TransitionScene::initWithKind(TransitionKind kind, float duration, Scene* inScene, const TransitionOptions& options)
{
    Scene* running = Director::instance().getRunningScene();
    // No running scene is allowed and leaves m_out null, which the later steps check for. Only the
    // incoming scene is required.
    if (!Scene::init() || inScene == nullptr || inScene == running) {
        return false;
    }
    m_kind = kind;
    m_options = options;
    m_duration = std::max(0.0f, duration);
    m_in = inScene;
    m_out = running;
    return true;
}

float TransitionScene::getProgress() const
{
    // A zero duration counts as complete, which also avoids dividing by zero.
    return m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (m_out) {
        m_out->onExitStarted();
    }
    m_in->onEnter();
    m_elapsed = 0.0f;
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    m_elapsed += dt;
    if (!m_finished && m_elapsed >= m_duration) {
        finish();
    }
}

void TransitionScene::finish()
{
    // Must be set before replaceScene, because onExit and cleanup read it when the transition is
    // taken down.
    m_finished = true;
    unscheduleUpdate();
    Director::instance().replaceScene(m_in.get());
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (m_out) {
        m_out->onExit();
    }
    if (m_finished) {
        m_in->onEnterFinished();
    } else {
        // Replaced before its end: the incoming scene never shows, so it leaves again.
        m_in->onExitStarted();
        m_in->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    // As without a transition: a scene that has left the stack is cleaned up, a covered one
    // (the transition was pushed) is kept for its return.
    const Director& director = Director::instance();
    if (m_out && !director.isInSceneStack(m_out.get())) {
        m_out->cleanup();
    }
    // After a full run the incoming scene lives on, so it is only cleaned up when the transition
    // was cut short.
    if (!m_finished && !director.isInSceneStack(m_in.get())) {
        m_in->cleanup();
    }
}

Texture2D* TransitionScene::drawIntoTarget(Renderer& renderer, Scene* scene, RefPtr<RenderTexture>& target)
{
    if (scene == nullptr) {
        return nullptr;
    }
    const Size window = Director::instance().getWinSize();
    const GLView* view = Director::instance().getOpenGLView();
    const float scale = view != nullptr ? view->getScaleX() : 1.0f;
    const int width = std::max(1, static_cast<int>(std::lround(window.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(window.height * scale)));
    // The texture is kept from frame to frame and made anew only when the window or its scale
    // changes. A window 800 wide at scale 1.5 needs 1200 pixels.
    if (!target || target->getTexture()->getPixelsWide() != width || target->getTexture()->getPixelsHigh() != height ||
        target->getContentSize() != window) {
        target = RenderTexture::create(width, height, window);
    }
    if (!target || !target->beginWithClear(renderer, Color4F(0, 0, 0, 1))) {
        return nullptr;
    }
    // The identity transform draws the scene as if it stood alone. The matching end must follow
    // before the other scene's target is begun.
    scene->visit(renderer, Mat4::identity(), 0);
    target->end(renderer);
    return target->getTexture();
}

void TransitionScene::visit(Renderer& renderer, const Mat4& /*parentTransform*/, std::uint32_t /*parentFlags*/)
{
    if (!isVisible() || gl::currentContext() == 0) {
        return;
    }
    TransitionCanvas canvas(renderer, Director::instance().getWinSize(), getGlobalZOrder());
    canvas.outScene = drawIntoTarget(renderer, m_out.get(), m_outTarget);
    canvas.inScene = drawIntoTarget(renderer, m_in.get(), m_inTarget);
    paintTransition(m_kind, m_options, getProgress(), canvas);
}

} // namespace engine
