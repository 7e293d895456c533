/*
 * Joins the run's timed buffs to what the player sees of them. A setter starts an indicator, which
 * reports back through onBuffChanged: on at once, off when the countdown driven by upBufferUI runs
 * out. That handler is where the run's flags change and where the frost and the edge animations
 * are shown or hidden. The pictures of a buff go to rest when it ends and are woken by expectProp,
 * which therefore has to come before the prop is caught. An indicator or effect that could not be
 * made stays null and is skipped.
 */
#include "game/play/UIGameBuff.h"

#include <array>
#include <new>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "framework/config/ConfigFile.h"
#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "game/actors/PropActorData.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/data/LanguageTexts.h"
#include "game/level/GameActorManager.h"
#include "game/play/UIGameBuffAnimation.h"
#include "game/play/UIGameBuffNode.h"

namespace {

constexpr const char* kLayoutFile = "ui/GameBuffUI.csb";
constexpr const char* kIceOverlayName = "Panel_Icen";
// Distance from the left edge for the player's indicators and from the right edge for the boss
// one: in a window 1080 wide they stand at x 304 and 776.
constexpr float kIndicatorInset = 304.0f;
constexpr float kIceRowY = 1300.0f;
constexpr float kMadRowY = 1100.0f;
constexpr float kCoinDoubleRowY = 900.0f;
constexpr float kIndicatorScale = 0.7f;

// The caption is kept as a LanguageTexts key and looked up at each use, so the table holds no
// display text.
struct BossSkillLook
{
    const char* picture;
    const char* captionKey;
};

/// By boss buff type 0 ... 5.
constexpr std::array<BossSkillLook, 6> kBossSkillLooks = {{
    {"ui/Skills/buff_protect.png", "buff_protect"},
    {"ui/Skills/buff_move.png", "buff_move"},
    {"ui/Skills/buff_small.png", "buff_small"},
    {"ui/Skills/buff_satellite.png", "buff_satellite"},
    {"ui/Skills/buff_big.png", "buff_big"},
    {"ui/Skills/buff_slow.png", "buff_slow"},
}};

// A missing table gives 0, the same value handed to getFloat as its fallback. A buff of 0 seconds
// still switches on and plays its fly-in, then ends at its first countdown step.
float tableFloat(const ruvo::ConfigFile* table, int row, const char* column)
{
    return table != nullptr ? table->getFloat(row, column, 0.0f) : 0.0f;
}

} // namespace

UIGameBuff* UIGameBuff::create(GamePlayLayer* layer)
{
    return engine::makeConstructed<UIGameBuff>(layer);
}

UIGameBuff::UIGameBuff(GamePlayLayer* layer) : m_pGamePlayLayer(layer) {}

bool UIGameBuff::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    RUVO_LOG("UIGameBuff::init", "UIGameBuff2");
    m_pMadAnimation = UIGameBuffAnimation::create("texiao/fire_mad-%d.plist", "fire_%s%d.png");
    if (m_pMadAnimation != nullptr) {
        addChild(m_pMadAnimation);
        m_pMadAnimation->setVisible(false);
    }
    RUVO_LOG("UIGameBuff::init", "UIGameBuff3");
    m_pCoinDoubleAnimation = UIGameBuffAnimation::create("texiao/light-%d.plist", "light_%s%d.png");
    if (m_pCoinDoubleAnimation != nullptr) {
        addChild(m_pCoinDoubleAnimation);
        m_pCoinDoubleAnimation->setVisible(false);
    }

    RUVO_LOG("UIGameBuff::init", "UIGameBuff4");
    engine::ui::Widget* layout = engine::ui::loadLayout(kLayoutFile);
    RUVO_LOG("UIGameBuff::init", "UIGameBuff5");
    if (layout != nullptr) {
        addChild(layout);
        m_pIceOverlay = layout->findWidget(kIceOverlayName);
    }
    if (m_pIceOverlay != nullptr) {
        m_pIceOverlay->setVisible(false);
        // The picture's name is read through Panel; an overlay of another widget type is still
        // shown and hidden, but gives no name to rest or prefetch.
        if (const auto* frost = dynamic_cast<const engine::ui::Panel*>(m_pIceOverlay)) {
            m_strFrostPicture = frost->getBackgroundPicture();
        }
        restFrost();
    } else {
        RUVO_LOG("UIGameBuff::init", "%s has no %s; the ice buff shows no frost", kLayoutFile, kIceOverlayName);
    }

    RUVO_LOG("UIGameBuff::init", "UIGameBuff6");
    const GameData* data = ruvo::Singleton<GameData>::getIntance();
    const int mode = ruvo::Singleton<GamePlayData>::getIntance()->getCurrentMode();
    // In a mode other than General and Endless the three lengths stay 0.
    float iceTime = 0.0f;
    float madTime = 0.0f;
    float coinDoubleTime = 0.0f;
    // Each buff takes its own row, so its length can be tuned alone; the endless prop table has
    // no coin-double row, so that indicator shares the ice row there.
    if (mode == GamePlayData::General) {
        iceTime = tableFloat(data->getBounsBallsConfig(), 2, "time");
        madTime = tableFloat(data->getBounsBallsConfig(), 3, "time");
        coinDoubleTime = tableFloat(data->getBounsBallsConfig(), 4, "time");
    } else if (mode == GamePlayData::Endless) {
        iceTime = tableFloat(data->getEndlessPropConfig(), 1, "parm1");
        madTime = tableFloat(data->getEndlessPropConfig(), 3, "parm1");
        coinDoubleTime = iceTime;
    }

    RUVO_LOG("UIGameBuff::init", "UIGameBuff7");
    const std::string iceCaption = LanguageTexts::text("buff_ice");
    const std::string madCaption = LanguageTexts::text("buff_mad");
    const std::string coinDoubleCaption = LanguageTexts::text("buff_double");

    RUVO_LOG("UIGameBuff::init", "UIGameBuff8");
    m_pIceBuff = addIndicator("ui/Skills/buff_ice.png", iceCaption, iceTime, engine::Vec2(kIndicatorInset, kIceRowY));
    RUVO_LOG("UIGameBuff::init", "UIGameBuff9");
    m_pMadBuff = addIndicator("ui/Skills/buff_mad.png", madCaption, madTime, engine::Vec2(kIndicatorInset, kMadRowY));
    RUVO_LOG("UIGameBuff::init", "UIGameBuff10");
    m_pCoinDoubleBuff = addIndicator("ui/Skills/buff_double.png", coinDoubleCaption, coinDoubleTime,
                                     engine::Vec2(kIndicatorInset, kCoinDoubleRowY));
    RUVO_LOG("UIGameBuff::init", "UIGameBuff11");
    const float winWidth = engine::Director::instance().getWinSize().width;
    // Starts with borrowed values: the ice length and the coin-double picture stand in until
    // setBossBuff puts in those of the skill, before it shows the indicator.
    m_pBossBuff = addIndicator("ui/Skills/buff_double.png", "", iceTime, engine::Vec2(winWidth - kIndicatorInset, kIceRowY));
    // The boss captions change during the run, so each gets a first layout here, ahead of the
    // frame in which a boss uses its skill.
    for (const BossSkillLook& look : kBossSkillLooks) {
        UIGameBuffNode::prepareCaption(LanguageTexts::text(look.captionKey));
    }
    RUVO_LOG("UIGameBuff::init", "UIGameBuff12");
    RUVO_LOG("UIGameBuff::init", "UIGameBuff over");
    return true;
}

// Null when the node cannot be made, for example because its picture does not load; init goes on
// without it, which is why the setters check their pointer. The position must be set before the
// first show, since the fly-in path is worked out from it.
UIGameBuffNode* UIGameBuff::addIndicator(const std::string& picture, const std::string& text, float duration,
                                         engine::Vec2 position)
{
    UIGameBuffNode* indicator = UIGameBuffNode::create(picture, text, duration);
    if (indicator == nullptr) {
        return nullptr;
    }
    indicator->setPosition(position);
    addChild(indicator);
    indicator->setScale(kIndicatorScale);
    // One handler serves all four indicators and tells them apart by pointer. It captures the
    // layer without holding it; the layer is the indicator's parent.
    indicator->setBuffCallFunc([this](UIGameBuffNode* node, bool on) { onBuffChanged(node, on); });
    indicator->setVisible(false);
    return indicator;
}

// Runs inside showBuff and resetBuff. Catching a second prop while the buff is on reports on again
// with no off between, so the steps here must bear repeating.
void UIGameBuff::onBuffChanged(UIGameBuffNode* node, bool on)
{
    GamePlayData* run = ruvo::Singleton<GamePlayData>::getIntance();
    if (node == m_pIceBuff) {
        // Ice is switched in two places, the actor manager and the run data. Both must change
        // together, whether or not there is an overlay to show.
        ruvo::Singleton<GameActorManager>::getIntance()->setIceBuff(on);
        run->setIsIce(on);
        if (m_pIceOverlay != nullptr) {
            m_pIceOverlay->setVisible(on);
        }
        // Rested after it is hidden, because drawing a picture at rest would decode it again.
        if (!on) {
            restFrost();
        }
    } else if (node == m_pMadBuff) {
        run->setIsMad(on);
        if (m_pMadAnimation != nullptr) {
            m_pMadAnimation->setVisible(on);
            if (!on) {
                m_pMadAnimation->restPictures();
            }
        }
    } else if (node == m_pCoinDoubleBuff) {
        run->setIsCoinDouble(on);
        if (m_pCoinDoubleAnimation != nullptr) {
            m_pCoinDoubleAnimation->setVisible(on);
            if (!on) {
                m_pCoinDoubleAnimation->restPictures();
            }
        }
    }
}

// Wakes pictures without starting the buff; that takes one of the setters. Types without pictures
// here, such as bomb and life, do nothing. When the prop is missed, nothing in this class rests
// the pictures again until that buff has run and ended.
void UIGameBuff::expectProp(int type)
{
    switch (type) {
    case PropType::kIce:
        // The frost is fetched by file name, while the edge animations hold their textures
        // themselves.
        engine::TextureCache::instance().prefetchImage(m_strFrostPicture);
        break;
    case PropType::kMad:
        if (m_pMadAnimation != nullptr) {
            m_pMadAnimation->wakePictures();
        }
        break;
    case PropType::kCoinDouble:
        if (m_pCoinDoubleAnimation != nullptr) {
            m_pCoinDoubleAnimation->wakePictures();
        }
        break;
    default:
        break;
    }
}

void UIGameBuff::restFrost()
{
    engine::TextureCache::instance().restImage(m_strFrostPicture);
}

// An indicator that is not counting ignores the step, so on a fresh start the buff's time is not
// used up while its icon is still flying in.
void UIGameBuff::upBufferUI(float dt)
{
    for (UIGameBuffNode* indicator : {m_pIceBuff, m_pMadBuff, m_pCoinDoubleBuff, m_pBossBuff}) {
        if (indicator != nullptr) {
            indicator->upBuff(dt);
        }
    }
}

// The ice flags are already set when this returns, because showBuff reports on at once. Without an
// indicator the buff does not start at all, as the flags change only through its report.
void UIGameBuff::setIce()
{
    if (m_pIceBuff != nullptr) {
        m_pIceBuff->showBuff();
    }
}

void UIGameBuff::setMad()
{
    if (m_pMadBuff != nullptr) {
        m_pMadBuff->showBuff();
    }
}

void UIGameBuff::setCoinDouble()
{
    if (m_pCoinDoubleBuff != nullptr) {
        m_pCoinDoubleBuff->showBuff();
    }
}

// The length must go in before showBuff, which copies it into the remaining time. For type 2 and 5
// seconds the indicator takes the "buff_small" caption and picture and counts down from 5.0.
void UIGameBuff::setBossBuff(int type, int seconds)
{
    if (m_pBossBuff == nullptr) {
        return;
    }
    m_pBossBuff->setTime(static_cast<float>(seconds));
    if (type >= 0 && type < static_cast<int>(kBossSkillLooks.size())) {
        const BossSkillLook& look = kBossSkillLooks[static_cast<std::size_t>(type)];
        m_pBossBuff->setText(LanguageTexts::text(look.captionKey));
        m_pBossBuff->loadImage(look.picture);
    }
    m_pBossBuff->showBuff();
}

// Also works with no skill showing: the node is hidden again and its off report matches no player
// buff, so no flag changes.
void UIGameBuff::hideBossBuff()
{
    if (m_pBossBuff != nullptr) {
        m_pBossBuff->resetBuff();
    }
}
