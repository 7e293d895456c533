#pragma once
// A scene that owns the input of its screens and draws the toast.
//
// Routing: the scene listens for keys and touches itself (only while it is in the running scene
// graph: the listeners are made on every enter and removed on every exit) and hands each event
// to its focus, the topmost visible UILayer or UIDialog child of the last drawn frame.
//  - Touches: the child that takes a began owns the sequence until as many ends (or cancels)
//    have arrived as begans; while it owns it, touches are refused if another child became the
//    focus (a dialog shown mid-drag), and an end or cancel is still counted.
//  - Keys: a release reaches a child only if it received the press and is still the focus.
//    F1 and F2 never reach a child; their releases show and remove the texture information.
// Only debug log lines report dropped events.
//
// The dialog and layer stacks are filled by UIManager. What they list are the scene's children;
// the stacks hold them too, so that one removed by other means stays safe to pop until
// UIManager pops it.
//
// Scenes are made by UIManager (nothrow new, constructor, `init`, autorelease).
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KeyCode.h"
#include "framework/scene/UIBaseInfo.h"
#include "framework/scene/UIScreen.h"

namespace ruvo {

class UIDialog;
class UILayer;

class UIScene : public engine::Scene, public UIBaseInfo
{
public:
    static constexpr int kToastZOrder = 4000;
    static constexpr int kToastActionTag = 100;
    static constexpr const char* kToastLabelName = "UIScene_Toast";
    static constexpr const char* kToastBackgroundName = "UIScene_Toast_BG";

    UIScene();
    ~UIScene() override;

    /// The scene's init; then the enter and exit callbacks install and remove the listeners,
    /// and the per-frame update draws the toast. True even when the scene's init fails.
    bool init() override;
    /// Draws, then takes the topmost visible layer or dialog as the focus.
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, std::uint32_t parentFlags) override;
    /// Shows, updates or hides this scene's toast from UIManager's toast state.
    void update(float dt) override;

    /// F1 and F2 releases. Showing does nothing; removing drops the child tagged 100000.
    virtual void showTextureInfo();
    virtual void removeTextureInfo();
    virtual void onEnterHandler();
    virtual void onExitHandler();
    virtual void keyOnPress(KEY_CODE code, engine::Event* event);
    virtual void keyOnRelease(KEY_CODE code, engine::Event* event);
    virtual void touchOnBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchOnMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchOnEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchOnCanceled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    bool checkCantoUILayer(engine::Node* node) const;
    bool checkCantoUIDialog(engine::Node* node) const;
    bool checkCantoKey(engine::Node* node) const;
    int getDialogSize() const { return static_cast<int>(m_dequeDialogs.size()); }

    /// The stacks that UIManager keeps for this scene, top at the back.
    std::deque<engine::RefPtr<UIDialog>>& getDialogStack() { return m_dequeDialogs; }
    std::deque<engine::RefPtr<UILayer>>& getLayerStack() { return m_dequeLayers; }

    /// The child that takes input now; null when no layer or dialog shows.
    engine::Node* getFocus() const { return m_pFocus.get(); }
    engine::Node* getTouchOwner() const { return m_pTouchOwner.get(); }
    int getTouchCount() const { return m_nTouchCount; }
    /// Null until the first toast shows on this scene.
    engine::Node* getToastNode() const { return m_pToastNode; }

private:
    /// The focus as a screen, when it is set and one of this scene's children.
    UIScreen* focusThatCanTake() const;
    void removeListeners();
    /// Counts an end or a cancel, which closes the sequence once the count is back to 0; true
    /// when it is refused (another child owns the sequence), though it still counts.
    bool endTouch();
    using TouchesHandler = void (UIScreen::*)(const std::vector<engine::Touch*>&, engine::Event*);
    void deliverToFocus(TouchesHandler handler, const std::vector<engine::Touch*>& touches, engine::Event* event);
    void makeToastNode(const std::string& text, float fontSize);
    void refreshToastNode(const std::string& text, float fontSize);

    // Held, so that a child removed between two frames is never reached through a stale pointer.
    engine::RefPtr<engine::Node> m_pFocus;
    std::deque<engine::RefPtr<UIDialog>> m_dequeDialogs;
    std::deque<engine::RefPtr<UILayer>> m_dequeLayers;
    int m_nTextureInfoTag = 100000;
    engine::KeyListener* m_pKeyListener = nullptr;
    engine::TouchesListener* m_pTouchListener = nullptr;
    int m_nTouchCount = 0;
    engine::RefPtr<engine::Node> m_pTouchOwner;
    std::map<KEY_CODE, engine::RefPtr<engine::Node>> m_mapKeyOwners;
    engine::Node* m_pToastNode = nullptr;
};

} // namespace ruvo
