#pragma once
// What full-screen layers and dialogs share: the key handlers that their scene calls, and the
// touch switch that decides whether the layer claims a touch.
//
// A screen registers no input listener of its own: its UIScene hands it keys and touches while
// it is the scene's focus (the topmost visible layer or dialog). Of a list of touches only the
// first reaches the single-touch handlers, which is where screens react.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "framework/scene/KeyCode.h"
#include "framework/scene/UIBaseInfo.h"

namespace ruvo {

class UIScreen : public engine::Layer, public UIBaseInfo
{
public:
    /// Log the key and do nothing else; a screen that reacts to the back key overrides
    /// keyOnRelease and tests for KEY_BACK.
    virtual void keyOnPress(KEY_CODE code);
    virtual void keyOnRelease(KEY_CODE code);
    virtual std::string getClassName() = 0;
    /// Only stored: it decides onTouchBegan's answer and registers nothing.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }

    bool init() override;

    /// False while the touch switch is off, else the layer's default (claim).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// The first touch of the list goes to the single-touch handler of the same phase.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

protected:
    UIScreen() = default;

private:
    bool m_bTouchEnabled = false;
};

} // namespace ruvo
