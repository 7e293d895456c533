/*
 * Sends two satellites from the boss down the sides of the screen. The skill clock calls
 * createBall at the start of a use; it makes the satellites if needed and gives each one a fixed
 * action sequence. The end step does nothing, because the sequence itself brings the satellites
 * back and hides them. The tag on the sequence is what shows that a run is still going.
 */
#include "game/actors/BossBoxActor5.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BossBuffManager.h"
#include "game/actors/SatelliteBoxActor.h"

ruvo::GameActorInfo* BossBoxActor5::g_pGameActorInfo =
    new ruvo::GameActorInfo("BossBoxActor5", &BossBoxActor5::newIntance);

namespace {

[[maybe_unused]] const bool g_bBossBoxActor5Registered =
    ruvo::GameActorBase::RegsiterGameActorInfo(BossBoxActor5::g_pGameActorInfo);

constexpr float kColumnInset = 160.0f; ///< the columns' distance from the screen's sides
constexpr float kLowPointAboveOrigin = 150.0f;

} // namespace

ruvo::GameActorBase* BossBoxActor5::newIntance()
{
    return engine::make<BossBoxActor5>();
}

void BossBoxActor5::upAISkill(float dt)
{
    // The length of a use is the sum of two settings; 4 and 6, for example, give 10 seconds.
    upSkillClock(
        dt, getBossParam("param1", 0.0f) + getBossParam("param2", 0.0f), BossBuffSatellite,
        [this] {
            if (BossBuffManager* buffs = getBuffManager()) {
                buffs->createBuff(BossBuffSatellite, getBossParam("cd", 0.0f));
            }
            createBall();
        },
        [] {});
}

SatelliteBoxActor* BossBoxActor5::createSatellite(bool clockwise)
{
    SatelliteBoxActor* satellite = engine::make<SatelliteBoxActor>();
    if (satellite == nullptr) {
        return nullptr;
    }
    std::shared_ptr<b2World> world = getBodyInfo() != nullptr ? getBodyInfo()->getB2World() : nullptr;
    // The body is set up before the satellite joins the boss as a child. The caller keeps a plain
    // pointer to it, which relies on the satellite staying that child.
    satellite->initB2Body(this, world, engine::Vec2(0.0f, 0.0f), clockwise);
    addChild(satellite);
    return satellite;
}

void BossBoxActor5::createBall()
{
    // Each side is checked on its own, so a satellite that could not be made is tried again at the
    // next use while the other is kept.
    if (m_pLeftSatellite == nullptr) {
        m_pLeftSatellite = createSatellite(true);
    }
    if (m_pRightSatellite == nullptr) {
        m_pRightSatellite = createSatellite(false);
    }
    if (m_pLeftSatellite == nullptr || m_pRightSatellite == nullptr || m_pSpriteNode == nullptr) {
        return;
    }
    // A run is never restarted before both have ended.
    if (m_pLeftSatellite->getActionByTag(kSatelliteRunTag) != nullptr ||
        m_pRightSatellite->getActionByTag(kSatelliteRunTag) != nullptr) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const float visibleWidth = director.getVisibleSize().width;
    // With an origin of 0 and a width of 1080 the columns stand at x 160 and x 920.
    runSatellite(m_pLeftSatellite, origin.x + kColumnInset);
    runSatellite(m_pRightSatellite, origin.x + visibleWidth - kColumnInset);
}

// The caller has checked that the boss's picture exists. The satellite comes down to the low point
// four times, first after 0.5 + 2.0 + 0.2 = 2.7 seconds and last after 7.5 seconds.
void BossBoxActor5::runSatellite(SatelliteBoxActor* satellite, float columnX)
{
    // The position is read once, so the satellite returns to where the boss was at the start of
    // the run, even if the boss has moved since.
    const engine::Vec2 boss = m_pSpriteNode->getPosition();
    const engine::Vec2 high(columnX, boss.y);
    const engine::Vec2 low(columnX, engine::Director::instance().getVisibleOrigin().y + kLowPointAboveOrigin);
    auto to = [](float seconds, const engine::Vec2& point) { return engine::MoveTo::create(seconds, point); };
    auto wait = [](float seconds) { return engine::Delay::create(seconds); };
    satellite->setPosition(boss);
    engine::Action* run = satellite->runAction(engine::Sequence::create(
        {engine::Show::create(), to(0.5f, high), wait(2.0f), to(0.2f, low), wait(0.5f), to(0.2f, high),
         wait(0.5f), to(0.5f, low), to(0.5f, high), wait(1.5f), to(0.2f, low), to(0.2f, high), wait(0.5f),
         to(0.2f, low), to(0.2f, high), wait(1.5f), to(0.5f, boss), engine::Hide::create()}));
    // createBall looks for this tag before it starts another run, so the sequence must carry it.
    run->setTag(kSatelliteRunTag);
}
