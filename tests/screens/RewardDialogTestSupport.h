#pragma once
// Shared set-up of the reward dialogs' tests: a run's scene with the run rules of a fresh run,
// known balances, and the real ad bridge ticking in the engine's frame loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "platform/JniAdAbout.h"
#include "screens/UIRelive.h"
#include "tests/support/GameScreenTest.h"

namespace velmora_test {

class RewardDialogTest : public GameScreenTest
{
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override
    {
        GameScreenTest::SetUp();
        // The engine reset dropped the bridge's frame tick; results left from an earlier test go now.
        adBridge()->init();
        stepUntil([] { return adBridge()->getQueuedCommandCount() == 0; });
        rules().init(GamePlayData::General);
        setDiamonds(0);
        setCoins(0);
        saved().setHeightScore(0);
        m_pRun = openLayer(ruvo::UILayer::create());
    }

    static ruvo::JniAdAbout* adBridge() { return ruvo::JniAdAbout::getIntance(); }
    static UserData& saved() { return *ruvo::Singleton<UserData>::getIntance(); }
    static GamePlayData& rules() { return *ruvo::Singleton<GamePlayData>::getIntance(); }
    static void setDiamonds(std::int64_t diamonds)
    {
        saved().addCurrentDiamond(static_cast<int>(diamonds - saved().getCurrentDiamond()));
    }
    static void setCoins(std::int64_t coins) { saved().addCurrentCoin(static_cast<int>(coins - saved().getCurrentCoin())); }
    static void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    /// A video result through the real bridge: queued as the platform's callback would, posted
    /// on the bridge's next frame.
    static void deliverVideoResult(bool watched)
    {
        adBridge()->watchVedioComplete(watched);
        stepFrames(1);
    }

    /// The revive offer without an owner, shown as the play layer shows it.
    static UIRelive* offer()
    {
        UIRelive* relive = UIRelive::create(nullptr);
        EXPECT_NE(relive, nullptr);
        manager().pauseScene(relive, true, engine::Color4B(0, 0, 0, 200));
        stepFrames(1);
        return relive;
    }

    static std::string textOf(engine::Node* screen, const char* name)
    {
        auto* text = widgetIn<engine::ui::Text>(screen, name);
        return text != nullptr ? text->getText() : "<missing " + std::string(name) + ">";
    }
    /// Whether the widget and all its ancestors are visible.
    static bool isShown(engine::Node* node)
    {
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    ruvo::UIScene* m_pRun = nullptr;
};

} // namespace velmora_test
