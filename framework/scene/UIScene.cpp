/*
 * Routes keys and touches to one screen among the scene's children and draws the toast. Each visit
 * picks that screen, the focus, and the listeners made on enter hand events to handlers that
 * refuse them while another screen owns the key or touch. A key release therefore reaches the
 * screen that took the press or is dropped. Separately, update reads the toast from UIManager and
 * shows it in one node, made when first needed and then reused.
 */
#include "framework/scene/UIScene.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/log/Log.h"
#include "framework/scene/KeyDelegate.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"

namespace ruvo {

namespace {

engine::EventDispatcher& dispatcher()
{
    return engine::Director::instance().getEventDispatcher();
}

// The three phases add up to 0.3 + 1.5 + 0.2 = 2 seconds, the time for which UIManager shows a
// toast; change them together, or the toast is cut off or starts to fade in again.
constexpr float kToastFadeInSeconds = 0.3f;
constexpr float kToastHoldSeconds = 1.5f;
constexpr float kToastFadeOutSeconds = 0.2f;
const engine::Color4B kToastBackgroundColor(0, 0, 0, 68);
// The backing below allows about half the font size per letter, which the wide default face
// overruns in English; this narrow face keeps the letters on the backing (Chinese glyphs come
// from the CJK face either way, and each of their three-byte characters has room to spare).
constexpr const char* kToastFontName = "Liberation Sans Narrow";

/// The backing grows with the text: half the font size per byte, and two lines high, plus 10 %.
engine::Size toastBackgroundSize(const std::string& text, float fontSize)
{
    // Ten bytes at font size 32 give 10 * 32 * 0.5 * 1.1 = 176 wide and 2 * 32 * 1.1 = 70.4 high.
    // An empty text gives a width of 0.
    constexpr float kMargin = 1.1f;
    return engine::Size(static_cast<float>(text.size()) * fontSize * 0.5f * kMargin, 2.0f * fontSize * kMargin);
}

} // namespace

UIScene::UIScene() = default;

UIScene::~UIScene() = default;

bool UIScene::init()
{
    if (engine::Scene::init()) {
        setOnEnterCallback([this]() { onEnterHandler(); });
        setOnExitCallback([this]() { onExitHandler(); });
        // Without it update would not run, and a toast would neither appear nor count down.
        scheduleUpdate();
    }
    return true;
}

// -- Focus -------------------------------------------------------------------------------------

void UIScene::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags)
{
    engine::Scene::visit(renderer, parentTransform, parentFlags);
    // The focus is chosen anew after every visit, so a dialog added between two frames receives
    // input only after the next visit. With no visible layer or dialog it stays null and input
    // goes nowhere.
    m_pFocus = nullptr;
    const std::vector<engine::Node*>& children = getChildren();
    // Walked from the back, where the children drawn last stand, so a dialog in front wins over
    // the layer behind it. The toast node is neither layer nor dialog and is passed over.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isVisible() && checkCantoKey(*child)) {
            m_pFocus = *child;
            break;
        }
    }
}

bool UIScene::checkCantoUILayer(engine::Node* node) const
{
    return dynamic_cast<UILayer*>(node) != nullptr;
}

bool UIScene::checkCantoUIDialog(engine::Node* node) const
{
    return dynamic_cast<UIDialog*>(node) != nullptr;
}

bool UIScene::checkCantoKey(engine::Node* node) const
{
    return checkCantoUILayer(node) || checkCantoUIDialog(node);
}

UIScreen* UIScene::focusThatCanTake() const
{
    // The focus dates from the last visit, and the screen may have been removed from the scene
    // since; the parent check keeps events from such a screen.
    if (!m_pFocus || getChildrenCount() == 0 || m_pFocus->getParent() != this) {
        return nullptr;
    }
    return dynamic_cast<UIScreen*>(m_pFocus.get());
}

// -- Listeners ---------------------------------------------------------------------------------

void UIScene::onEnterHandler()
{
    // Listeners left from an enter without its exit would hear every event twice.
    removeListeners();
    m_pKeyListener = engine::KeyListener::create();
    m_pKeyListener->onPressed = [this](engine::KeyCode key, engine::Event* event) {
        keyOnPress(KeyDelegate::getKeyCode(key), event);
    };
    m_pKeyListener->onReleased = [this](engine::KeyCode key, engine::Event* event) {
        keyOnRelease(KeyDelegate::getKeyCode(key), event);
    };
    dispatcher().addListener(m_pKeyListener, this);

    m_pTouchListener = engine::TouchesListener::create();
    m_pTouchListener->onBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchOnBegan(touches, event);
    };
    m_pTouchListener->onMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchOnMoved(touches, event);
    };
    m_pTouchListener->onEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchOnEnded(touches, event);
    };
    m_pTouchListener->onCancelled = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        touchOnCanceled(touches, event);
    };
    dispatcher().addListener(m_pTouchListener, this);
}

void UIScene::onExitHandler()
{
    // A key held while the scene exits has no owner afterwards, so its release is dropped should
    // the scene be entered again.
    m_mapKeyOwners.clear();
    removeListeners();
}

void UIScene::removeListeners()
{
    // Each pointer is nulled once its listener is removed, so calling this again does nothing.
    if (m_pKeyListener != nullptr) {
        dispatcher().removeListener(m_pKeyListener);
        m_pKeyListener = nullptr;
    }
    if (m_pTouchListener != nullptr) {
        dispatcher().removeListener(m_pTouchListener);
        m_pTouchListener = nullptr;
    }
}

// -- Keys --------------------------------------------------------------------------------------

void UIScene::keyOnPress(KEY_CODE code, engine::Event* /*event*/)
{
    RUVO_LOG("keyOnPress", "UIScene::keyOnPress %d", static_cast<int>(code));
    // These two keys act on release; their press is swallowed here so that no screen sees it.
    if (code == KEY_F1 || code == KEY_F2) {
        return;
    }
    const auto owner = m_mapKeyOwners.find(code);
    // A key still held for another screen is refused and keeps its owner. If a press in a layer
    // opens a dialog, a repeated press of the same key does not reach the dialog.
    if (owner != m_mapKeyOwners.end() && owner->second != m_pFocus) {
        RUVO_LOG("keyOnPress", "invalid key");
        return;
    }
    UIScreen* focus = focusThatCanTake();
    if (focus == nullptr) {
        return;
    }
    // Noted before the screen runs, so the later release is judged by who took the press, even if
    // handling it brings another screen to the front.
    m_mapKeyOwners[code] = m_pFocus;
    // The handler may close the very screen it runs in; this reference keeps the screen alive
    // until the call returns. The other handlers hold one for the same reason.
    const engine::RefPtr<engine::Node> keepAlive(m_pFocus);
    focus->keyOnPress(code);
}

void UIScene::keyOnRelease(KEY_CODE code, engine::Event* /*event*/)
{
    RUVO_LOG("keyOnRelease", "UIScene::keyOnRelease %d", static_cast<int>(code));
    if (code == KEY_F1) {
        showTextureInfo();
        return;
    }
    if (code == KEY_F2) {
        removeTextureInfo();
        return;
    }
    const auto owner = m_mapKeyOwners.find(code);
    // Suppose a layer took the press and a dialog has come to the front since: the release is
    // dropped, but the entry is erased too, so the dialog can take the next press of that key.
    if (owner == m_mapKeyOwners.end() || owner->second != m_pFocus) {
        RUVO_LOG("keyOnRelease", "invalid key");
        if (owner != m_mapKeyOwners.end()) {
            m_mapKeyOwners.erase(owner);
        }
        return;
    }
    // Erased before the screen is called, because a handler that makes the scene exit clears the
    // map, and the iterator would no longer be valid.
    m_mapKeyOwners.erase(owner);
    if (UIScreen* focus = focusThatCanTake()) {
        const engine::RefPtr<engine::Node> keepAlive(m_pFocus);
        focus->keyOnRelease(code);
    }
}

void UIScene::showTextureInfo()
{
}

void UIScene::removeTextureInfo()
{
    if (getChildByTag(m_nTextureInfoTag) != nullptr) {
        removeChildByTag(m_nTextureInfoTag, true);
    }
}

// -- Touches -----------------------------------------------------------------------------------

void UIScene::touchOnBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    // The screen that took the first touch owns the touches until they end, so a dialog opened
    // under a resting finger does not receive the rest of that gesture.
    if (m_pTouchOwner && m_pTouchOwner != m_pFocus) {
        RUVO_LOG("touchOnBegan", "invalid touchOnBegan");
        return;
    }
    UIScreen* focus = focusThatCanTake();
    if (focus == nullptr) {
        return;
    }
    ++m_nTouchCount;
    m_pTouchOwner = m_pFocus;
    const engine::RefPtr<engine::Node> keepAlive(m_pFocus);
    focus->onTouchesBegan(touches, event);
}

void UIScene::touchOnMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (m_pTouchOwner && m_pTouchOwner != m_pFocus) {
        RUVO_LOG("touchOnMoved", "invalid touchOnMoved");
        return;
    }
    UIScreen* focus = focusThatCanTake();
    if (focus == nullptr) {
        return;
    }
    // A move that finds no owner claims the touches for the focus, but leaves the count to
    // touchOnBegan.
    m_pTouchOwner = m_pFocus;
    const engine::RefPtr<engine::Node> keepAlive(m_pFocus);
    focus->onTouchesMoved(touches, event);
}

bool UIScene::endTouch()
{
    // Judged before the owner is cleared below; otherwise the last end of a foreign gesture would
    // look ownerless and reach a screen that never saw it begin. A refused end still counts down,
    // or the old owner would keep the new focus from ever getting touches.
    const bool refused = m_pTouchOwner && m_pTouchOwner != m_pFocus;
    --m_nTouchCount;
    if (m_nTouchCount <= 0) {
        m_pTouchOwner = nullptr;
    }
    return refused;
}

void UIScene::touchOnEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (endTouch()) {
        // The same words as a refused move: the sequence that the owner started is what failed.
        RUVO_LOG("touchOnEnded", "invalid touchOnMoved");
        return;
    }
    deliverToFocus(&UIScreen::onTouchesEnded, touches, event);
}

void UIScene::touchOnCanceled(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (endTouch()) {
        RUVO_LOG("touchOnCanceled", "invalid touchOnCanceled");
        return;
    }
    deliverToFocus(&UIScreen::onTouchesCancelled, touches, event);
}

void UIScene::deliverToFocus(TouchesHandler handler, const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    // Ended and cancelled touches differ only in the handler, so both share this focus check and
    // the reference held during the call.
    if (UIScreen* focus = focusThatCanTake()) {
        const engine::RefPtr<engine::Node> keepAlive(m_pFocus);
        (focus->*handler)(touches, event);
    }
}

// -- Toast -------------------------------------------------------------------------------------

void UIScene::update(float dt)
{
    UIManager* manager = UIManager::getIntance();
    if (!manager->getIsShowToast()) {
        // The node is hidden, not removed, so the next toast can reuse it.
        if (m_pToastNode != nullptr) {
            m_pToastNode->setVisible(false);
        }
        return;
    }
    // The scene that updates does the counting, so a toast shown in one scene carries on with the
    // time it has left in the next.
    manager->upShowToast(dt);
    const std::string& text = manager->getToasContent();
    const float fontSize = manager->getToastDefaultFontSize();
    if (m_pToastNode == nullptr) {
        makeToastNode(text, fontSize);
    } else {
        refreshToastNode(text, fontSize);
    }
    engine::Action* fading = m_pToastNode->getActionByTag(kToastActionTag);
    // While the fade runs, only text and size follow the manager. A second toast 1 s after the
    // first lasts until 3 s: its words appear at once, the first fade ends at 2 s, and another
    // starts for the time left.
    if (fading != nullptr && !fading->isDone()) {
        return;
    }
    m_pToastNode->setVisible(true);
    m_pToastNode->setOpacity(0);
    engine::Action* sequence = engine::Sequence::create({engine::FadeIn::create(kToastFadeInSeconds),
                                                         engine::Delay::create(kToastHoldSeconds),
                                                         engine::FadeOut::create(kToastFadeOutSeconds)});
    // The tag is how the next frame finds the running fade; without it a new one would start every
    // frame.
    sequence->setTag(kToastActionTag);
    m_pToastNode->runAction(sequence);
}

void UIScene::makeToastNode(const std::string& text, float fontSize)
{
    const engine::Rect rect = UIManager::getIntance()->getToastRect();
    // Centred in the toast node, which sits at the rectangle's corner, so the text lands in the
    // middle of the rectangle wherever the visible area begins.
    const engine::Vec2 centre(rect.size.width * 0.5f, rect.size.height * 0.5f);

    m_pToastNode = engine::Node::create();
    m_pToastNode->setPosition(rect.origin);
    addChild(m_pToastNode, kToastZOrder);

    // For a toast rectangle of 950 by 128 the text box is 712.5 wide and centred on (475, 64)
    // within the toast node.
    engine::Label* label = engine::Label::createWithSystemFont(
        text, kToastFontName, fontSize, engine::Size(rect.size.width * 0.75f, rect.size.height), engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    label->setTextColor(engine::Color4B::white());
    label->enableBold();
    label->setPosition(centre);
    label->setName(kToastLabelName);
    m_pToastNode->addChild(label, 2);

    const engine::Size backing = toastBackgroundSize(text, fontSize);
    engine::LayerColor* background = engine::LayerColor::create(kToastBackgroundColor, backing.width, backing.height);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Lets the half anchor set above decide the place, so the backing lies with its middle on the
    // centre, like the label.
    background->setAnchorCountsInPosition(true);
    background->setPosition(centre);
    background->setName(kToastBackgroundName);
    // At 1 the backing stays behind the label at 2, although it is added later.
    m_pToastNode->addChild(background, 1);
}

void UIScene::refreshToastNode(const std::string& text, float fontSize)
{
    if (auto* label = dynamic_cast<engine::Label*>(m_pToastNode->getChildByName(kToastLabelName))) {
        label->setSystemFontSize(fontSize);
        label->setString(text);
    }
    // The backing depends on both text length and font size, so it is measured again whenever the
    // label is refreshed. Both parts are looked up by the names makeToastNode gave them.
    if (auto* background = dynamic_cast<engine::LayerColor*>(m_pToastNode->getChildByName(kToastBackgroundName))) {
        const engine::Size backing = toastBackgroundSize(text, fontSize);
        background->changeWidthAndHeight(backing.width, backing.height);
    }
}

} // namespace ruvo
