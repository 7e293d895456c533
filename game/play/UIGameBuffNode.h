#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}

/// One buff indicator: an icon with a radial countdown ring, brought in by a 0.9 s fly-in from the
/// middle of the screen with its caption. `showBuff` switches it on (its callback is told
/// (this, true)) and starts the countdown once the fly-in ends; when the countdown runs out it
/// hides itself and tells the callback (this, false). Showing it again while it runs restarts the
/// countdown from the full duration. The countdown advances only through `upBuff`.
/// The node's position is its lower-left corner (its anchor does not count).
class UIGameBuffNode : public engine::Node
{
public:
    using BuffCallFunc = std::function<void(UIGameBuffNode*, bool)>;

    /// Tag of the fly-in action on the flying icon.
    static constexpr int kFlyInTag = 100;

    /// A new autoreleased indicator with `picture` as its icon, or null.
    static UIGameBuffNode* create(std::string picture, std::string text, float duration);
    UIGameBuffNode(std::string picture, std::string text, float duration);

    bool init() override;

    /// The countdown step; nothing unless running.
    virtual void upBuff(float dt);
    /// Off at once: hidden, not running, callback told (this, false).
    virtual void resetBuff();
    /// On: visible, full duration, callback told (this, true), fly-in unless one is under way.
    virtual void showBuff();
    virtual void setBuffCallFunc(BuffCallFunc callback);
    /// Gives the icon and the flying icon another picture (nothing when it is the same path).
    virtual void loadImage(std::string picture);
    /// The full countdown, seconds.
    virtual void setTime(float duration);
    /// The caption shown during the fly-in.
    virtual void setText(const std::string& text);
    /// Rasterises a caption that a later `setText` will show, so its first fly-in costs its frames
    /// no text drawing.
    static void prepareCaption(const std::string& text);

    bool getIsRunning() const { return m_bIsRunning; }
    float getRemainingTime() const { return m_fRemainingTime; }
    float getDuration() const { return m_fDuration; }
    const std::string& getPicture() const { return m_strPicture; }
    const std::string& getText() const { return m_strText; }
    engine::Sprite* getIcon() const { return m_pIcon; }
    engine::Sprite* getFlyingIcon() const { return m_pFlyingIcon; }
    engine::Label* getCaption() const { return m_pCaption; }
    engine::ProgressTimer* getRing() const { return m_pRing; }

private:
    bool isFlyingIn() const;
    void startFlyIn();

    BuffCallFunc m_funcCallback;
    std::string m_strPicture;
    std::string m_strText;
    engine::Label* m_pCaption = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pFlyingIcon = nullptr;
    engine::ProgressTimer* m_pRing = nullptr;
    bool m_bIsRunning = false;
    float m_fDuration = 0.0f;
    float m_fRemainingTime = 0.0f;
};
