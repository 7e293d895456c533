/*
 * Drives the manager of a run's actors frame by frame, with real balls, bullets, coins, bosses and
 * heroes on the shared run stage. A new ball or bullet first waits as pending, joins the live ones
 * after a frame's pass and is updated from the following pass on. Once flagged as removable it is
 * hidden and queued in the pool, from which the next creation takes it back; a finished boss
 * leaves the scene instead. The tests therefore call frame() between steps to move actors from one
 * state to the next. Ball pictures come from a shared frame cache, which one test empties and
 * refills.
 */
#include "game/level/GameActorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include "engine/base/Ref.h"
#include "engine/host/AssetFiles.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/BulletBodyInfo.h"
#include "game/actors/CoinActor.h"
#include "game/actors/CoinActorData.h"
#include "game/actors/HeroActor.h"
#include "game/level/GameActorPool.h"
#include "tests/game/level/ActorRunFixture.h"

namespace {

using velmora_test::ActorRun;

/// A real ball that counts its updates and may make another ball during one.
class ProbeBall : public BoxActor
{
public:
    // The count rises before the ball's own update. The callback runs last, so a ball it adds
    // arrives while the manager is still walking its live balls.
    void upActor(float dt) override
    {
        ++m_nUpdates;
        BoxActor::upActor(dt);
        if (m_fnOnUpdate) {
            // The callback is moved out and the member cleared before the call, so it runs once
            // and may itself set a new one. A moved-from std::function has no specified content,
            // hence the explicit nullptr.
            std::function<void()> once = std::move(m_fnOnUpdate);
            m_fnOnUpdate = nullptr;
            once();
        }
    }

    int m_nUpdates = 0;
    std::function<void()> m_fnOnUpdate;
};

/// A real ball that notes its updates in a shared list, in the order they run.
class OrderProbe : public BoxActor
{
public:
    void upActor(float dt) override
    {
        m_pUpdates->push_back(this);
        BoxActor::upActor(dt);
    }

    // Borrowed from the test and not owned. It has to be set before the probe's first update,
    // which uses it without a check.
    std::vector<OrderProbe*>* m_pUpdates = nullptr;
};

class ActorManager : public ActorRun
{
protected:
    // Does by hand the steps a probe needs, as createEnemy() returns balls of its own choosing:
    // build the body, attach the ball to the parent, then hand it to the manager, which leaves it
    // pending.
    ProbeBall* addProbe(engine::Vec2 place = {768.0f, 1200.0f})
    {
        auto* probe = engine::make<ProbeBall>();
        // EXPECT rather than ASSERT, because a fatal assertion can be used only in a function
        // returning void.
        EXPECT_TRUE(probe->initBody(m_pParent, world(), ballData(10.0f, place)));
        m_pParent->addChild(probe);
        manager().addEnemy(probe);
        return probe;
    }
};

TEST_F(ActorManager, BallsMadeDuringAFrameAreCountedAtOnceAndUpdatedFromThePassAfterTheNext)
{
    ProbeBall* first = addProbe();
    EXPECT_EQ(manager().getBoxCount(), 1) << "a pending ball counts";
    EXPECT_FALSE(manager().getIsHaveEnemy(first)) << "but is not live yet";

    // This frame just turns the pending ball into a live one; its pass was over before the ball
    // joined.
    frame();
    EXPECT_EQ(first->m_nUpdates, 0);
    EXPECT_TRUE(manager().getIsHaveEnemy(first));

    // A ball made by a ball's update (its split halves) waits, like any other.
    ProbeBall* half = nullptr;
    // Runs inside the next frame's pass, when `first` gets its first update.
    first->m_fnOnUpdate = [&] { half = addProbe({600.0f, 1200.0f}); };
    frame();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(first->m_nUpdates, 1);
    EXPECT_EQ(half->m_nUpdates, 0);
    // The new ball is counted although it has had no update yet.
    EXPECT_EQ(manager().getBoxCount(), 2);
    frame();
    EXPECT_EQ(half->m_nUpdates, 1);
}

TEST_F(ActorManager, ActorsAreUpdatedInTheOrderTheyJoinedWhateverTheirAddresses)
{
    // Addresses differ from run to run; a replayed session needs the same order every time.
    std::vector<OrderProbe*> made;
    std::vector<OrderProbe*> updates;
    for (int i = 0; i < 8; ++i) {
        auto* probe = engine::make<OrderProbe>();
        ASSERT_TRUE(probe->initBody(m_pParent, world(), ballData(10.0f, {200.0f + 100.0f * i, 1200.0f})));
        probe->m_pUpdates = &updates;
        m_pParent->addChild(probe);
        made.push_back(probe);
    }
    std::vector<OrderProbe*> joined = made;
    // Descending addresses with two places swapped give an order that is sorted neither way, so a
    // container ordered by address would fail. std::greater is used because it guarantees a total
    // order even for unrelated pointers.
    std::sort(joined.begin(), joined.end(), std::greater<OrderProbe*>());
    std::swap(joined[2], joined[5]);
    for (OrderProbe* probe : joined) {
        manager().addEnemy(probe);
    }
    // The first frame lets the balls join and the second updates them, so the list ends with one
    // entry per probe.
    frame();
    frame();
    EXPECT_EQ(updates, joined);
}

TEST_F(ActorManager, FinishedBallsWaitInThePoolAndComeBackOldestFirst)
{
    BoxActor* a = makeBall();
    BoxActor* b = makeBall();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The balls must be live before they are flagged, so that the next frame's sweep finds them.
    frame();
    a->setIsCanRemove(true);
    b->setIsCanRemove(true);
    frame();

    EXPECT_EQ(manager().getBoxCount(), 0);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedBoxCount(), 2u);
    EXPECT_EQ(a->getParent(), m_pParent) << "a pooled ball stays in the scene";
    EXPECT_FALSE(a->getSpriteNode()->isVisible());

    // The sweep walks in arrival order, so the ball made first was queued first.
    BoxActor* reused = manager().createEnemy(m_pParent, world(), ballData(25.0f));
    EXPECT_EQ(reused, a);
    EXPECT_TRUE(reused->getSpriteNode()->isVisible());
    // A flag left over from the ball's last life would send it back to the pool at the next sweep.
    EXPECT_FALSE(reused->getIsCanRemove());
    EXPECT_FLOAT_EQ(reused->getBoxActorData().getLife(), 25.0f);
    // The second creation takes the remaining ball and leaves the queue empty.
    EXPECT_EQ(manager().createEnemy(m_pParent, world(), ballData()), b);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedBoxCount(), 0u);
}

TEST_F(ActorManager, ArrivedCoinsAreReusedWithTheirNewWorth)
{
    CoinActorData data;
    data.position = {768.0f, 1200.0f};
    data.coins = 3;
    CoinActor* coin = manager().createCoin(m_pParent, world(), data);
    ASSERT_NE(coin, nullptr);
    // The coin's arrival is awaited through the pool's queue; 120 frames is the limit after which
    // the test gives up.
    ASSERT_TRUE(velmora_test::stepUntil([&] {
        frame();
        return manager().getGameActorPool()->getQueuedCoinCount() == 1u;
    }, 120)) << "a coin flies for less than a second";

    data.coins = 7;
    // The pointer is the same but the worth must be 7: a coin that kept its old data would still
    // pay 3.
    EXPECT_EQ(manager().createCoin(m_pParent, world(), data), coin);
    EXPECT_EQ(coin->getCoinActorData().coins, 7);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedCoinCount(), 0u);
}

TEST_F(ActorManager, BombAllAlsoBombsBallsStillPending)
{
    BoxActor* live = makeBall();
    frame();
    // Made after the frame, so this ball is still pending when the bomb command is given.
    BoxActor* pending = makeBall(10.0f, {500.0f, 1200.0f});
    manager().bombAllEnemy();
    frame();
    EXPECT_TRUE(live->getIsDead());
    EXPECT_TRUE(pending->getIsDead());

    // The command is spent: a ball made afterwards lives on.
    BoxActor* later = makeBall(10.0f, {900.0f, 1200.0f});
    // Two frames are needed: one for the ball to join, one for a pass in which a command still in
    // force would hit it.
    frame();
    frame();
    EXPECT_FALSE(later->getIsDead());
}

TEST_F(ActorManager, IceFreezesTheLivingBallsOfTheMomentOnly)
{
    BoxActor* live = makeBall();
    BoxActor* dead = makeBall(10.0f, {500.0f, 1200.0f});
    frame();
    BoxActor* pending = makeBall(10.0f, {900.0f, 1200.0f});
    // Marked dead by hand and still known to the manager, so the freeze has to pass it over on
    // account of its state.
    dead->setIsDead(true);

    manager().setIceBuff(true);
    EXPECT_TRUE(live->getIsIce());
    EXPECT_TRUE(pending->getIsIce());
    EXPECT_FALSE(dead->getIsIce());
    // The freeze is applied to the balls present at the call and does not carry over to a ball
    // made later, even while the buff is on.
    EXPECT_FALSE(makeBall(10.0f, {300.0f, 1200.0f})->getIsIce());

    manager().setIceBuff(false);
    EXPECT_FALSE(live->getIsIce());
}

TEST_F(ActorManager, ASceneChangeSwapsTheBallFramesAndKeepsTheEffectFrames)
{
    manager().changleScene(1);
    // A copy, not a reference: after the change of scene it still holds the frames of the first
    // load.
    const GameActorManager::FrameList bombFrames = manager().getBombAnimations();
    manager().changleScene(2);

    ASSERT_EQ(manager().getBalls().size(), 8u);
    auto& cache = engine::SpriteFrameCache::instance();
    for (int i = 1; i <= 8; ++i) {
        // The slots count from 0 and the file names from 1, so slot 0 holds ball2_1.png.
        EXPECT_EQ(manager().getBalls()[i - 1], cache.getSpriteFrameByName("ball2_" + std::to_string(i) + ".png"));
    }
    EXPECT_EQ(manager().getSpecialBalls().size(), 4u);
    EXPECT_EQ(manager().getSpecialBalls()[1], cache.getSpriteFrameByName("specialball_fire.png"));
    EXPECT_EQ(manager().getGroundAnimations().size(), 14u);
    EXPECT_EQ(manager().getBulletAnimations().size(), 15u);
    EXPECT_EQ(manager().getBombAnimations(), bombFrames) << "loaded once per clear";
    EXPECT_EQ(manager().getBombAnimations().front(), cache.getSpriteFrameByName("element_bomb_0.png"));

    manager().clear();
    EXPECT_TRUE(manager().getBalls().empty());
    EXPECT_TRUE(manager().getBombAnimations().empty());
}

TEST_F(ActorManager, AMissingSceneLeavesEveryBallFrameSlotEmpty)
{
    manager().changleScene(999);
    // The list keeps its eight slots, filled with nullptr, so an index that is valid for a real
    // scene stays valid here.
    EXPECT_EQ(manager().getBalls(), GameActorManager::FrameList(8, nullptr));
    EXPECT_EQ(manager().getSpecialBalls().size(), 4u);
    EXPECT_EQ(std::count(manager().getSpecialBalls().begin(), manager().getSpecialBalls().end(), nullptr), 0);
}

TEST_F(ActorManager, AMissingSpecialBallFrameLeavesTheOthersOnTheirBalls)
{
    // An assets root whose special-ball sheet lacks the bomb ball's frame.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "special-sheet-without-bomb";
    std::filesystem::create_directories(root / "ui" / "ball");
    engine::AssetFiles& files = engine::AssetFiles::instance();
    const std::string shipped = files.getAssetsRoot();
    std::string sheet = files.getStringFromFile("ui/ball/ball_special.plist");
    const std::size_t bomb = sheet.find("<key>specialball_bomb.png</key>");
    ASSERT_NE(bomb, std::string::npos);
    // Cuts from the key to the end of its dictionary; 7 is the length of "</dict>". Removing the
    // key alone would leave a value without a key and spoil the sheet.
    sheet.erase(bomb, sheet.find("</dict>", bomb) + 7 - bomb);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(root / "ui" / "ball" / "ball_special.plist") << sheet;
    std::filesystem::copy_file(files.fullPathForFilename("ui/ball/ball_special.png"), root / "ui" / "ball" / "ball_special.png",
                               std::filesystem::copy_options::overwrite_existing);

    auto& cache = engine::SpriteFrameCache::instance();
    // Both the manager's lists and the shared cache must be emptied before the root changes, or
    // the frames of the shipped sheet would still be found.
    manager().clear();
    cache.removeSpriteFrames();
    files.setAssetsRoot(root.string());
    manager().changleScene(1);
    // The assets root is shared too, so it is put back as soon as the sheet has been loaded.
    files.setAssetsRoot(shipped);

    // The frame has to match the enemy id: a gap closed up in the list would put a neighbour's
    // picture on these balls.
    for (const auto& [enemyId, frame] : {std::pair{2, "specialball_ice.png"}, std::pair{3, "specialball_fire.png"},
                                         std::pair{4, "specialball_score.png"}}) {
        BoxActorData data = ballData();
        data.setEnemyID(enemyId);
        BoxActor* ball = manager().createEnemy(m_pParent, world(), data);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->getSpriteNode()->getSpriteFrame(), cache.getSpriteFrameByName(frame)) << enemyId;
    }
    // Drops the frames of the cut sheet, so that a later test loads the shipped ones again.
    manager().clear();
    cache.removeSpriteFrames();
}

TEST_F(ActorManager, BossesAreMadeByKindFromTheirEnemyIdAndAreLiveAtOnce)
{
    struct Case
    {
        int enemyId;
        const char* kind;
    };
    // The kind is the enemy id less one, with 6 as the last: id 4 gives BossBoxActor3, and both 7
    // and 9 give BossBoxActor6.
    for (const Case& c : {Case{1, "BossBoxActor0"}, Case{4, "BossBoxActor3"}, Case{7, "BossBoxActor6"},
                          Case{9, "BossBoxActor6"}}) {
        SCOPED_TRACE(c.enemyId);
        BoxActorData data = ballData(500.0f);
        data.setEnemyID(c.enemyId);
        data.setIsBoss(true);
        BossBoxActor* boss = manager().createBoss(m_pParent, world(), data);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->getName(), c.kind);
        EXPECT_EQ(boss->getParent(), m_pParent);
        // No frame() is needed first, unlike for balls and bullets, which join after a pass.
        EXPECT_TRUE(manager().getIsHaveBoss(boss));
    }
    BoxActorData noKind = ballData(500.0f);
    // Id 0 lies below the first kind, so no boss is made, whereas an id past the last kind still
    // gets one.
    noKind.setEnemyID(0);
    EXPECT_EQ(manager().createBoss(m_pParent, world(), noKind), nullptr);
    EXPECT_EQ(manager().createBoss(nullptr, world(), ballData(500.0f)), nullptr);
}

TEST_F(ActorManager, AFinishedBossLeavesTheScene)
{
    BoxActorData data = ballData(500.0f);
    data.setEnemyID(1);
    data.setIsBoss(true);
    BossBoxActor* boss = manager().createBoss(m_pParent, world(), data);
    ASSERT_NE(boss, nullptr);
    // Keeps the boss alive for the checks below, since leaving the scene drops the parent's
    // reference to it. The release() at the end balances this.
    boss->retain();
    boss->setIsCanRemove(true);
    frame();
    EXPECT_FALSE(manager().getIsHaveBoss(boss));
    EXPECT_EQ(boss->getParent(), nullptr);
    boss->release();
}

TEST_F(ActorManager, ASecondHeroReplacesTheFirst)
{
    HeroActor* first = manager().createHero(m_pParent, world(), {768.0f, 355.0f});
    ASSERT_NE(first, nullptr);
    // The first hero is taken out of the scene when the second is made; this reference lets the
    // test look at it afterwards.
    first->retain();
    EXPECT_EQ(first->getActorData()->getLife(), 1) << "one life in the general mode";
    EXPECT_EQ(first->getLocalZOrder(), 50);

    // The mode is read when a hero is made, so switching it here gives the second hero 2 lives of
    // at most 4.
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::Endless);
    HeroActor* second = manager().createHero(m_pParent, world(), {768.0f, 355.0f});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager().getHeroActor(), second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getActorData()->getLife(), 2);
    EXPECT_EQ(second->getActorData()->getMaxLife(), 4);
    first->release();
}

TEST_F(ActorManager, BulletsJoinAfterThePassWaitInThePoolWhenSpentAndComeBackForTheNextShot)
{
    BulletBase* bullet =
        manager().craeteBullet(m_pParent, world(), {768.0f, 400.0f}, {768.0f, 400.0f}, 1);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(manager().getIsHaveBullet(bullet));
    frame();
    EXPECT_TRUE(manager().getIsHaveBullet(bullet));
    // Fired before the first bullet is spent, so once that one is reused it must come after this
    // one in the order.
    BulletBase* later = manager().craeteBullet(m_pParent, world(), {700.0f, 400.0f}, {700.0f, 400.0f}, 1);
    ASSERT_NE(later, nullptr);

    bullet->setIsCanRemove(true);
    frame();
    EXPECT_FALSE(manager().getIsHaveBullet(bullet));
    EXPECT_EQ(bullet->getParent(), m_pParent) << "a spent bullet waits in the scene";
    EXPECT_FALSE(bullet->getBulletPicture()->isVisible());
    ASSERT_NE(bullet->getBodyInfo(), nullptr);
    // The physics body is gone while the bullet waits, but the object describing it stays with the
    // bullet.
    EXPECT_EQ(bullet->getBodyInfo()->getB2Body(), nullptr);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedBulletCount(), 1u);

    BulletBase* next = manager().craeteBullet(m_pParent, world(), {300.0f, 500.0f}, {320.0f, 0.0f}, 1);
    EXPECT_EQ(next, bullet);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedBulletCount(), 0u);
    EXPECT_FALSE(next->getIsCanRemove());
    EXPECT_TRUE(next->getBulletPicture()->isVisible());
    EXPECT_EQ(next->getBulletPicture()->getPosition(), engine::Vec2(300.0f, 500.0f));
    // Reuse makes the physics body anew, and it has to be enabled for the bullet to take part in
    // collisions.
    ASSERT_NE(next->getBodyInfo()->getB2Body(), nullptr);
    EXPECT_TRUE(next->getBodyInfo()->getB2Body()->IsEnabled());

    // As a new bullet: walked after the bullets fired before it, drawn over them.
    frame();
    EXPECT_TRUE(manager().getIsHaveBullet(next));
    EXPECT_GT(next->getArrival(), later->getArrival());
    const auto& children = m_pParent->getChildren();
    // Gives a node's index among the parent's children; of siblings with equal z order, the later
    // one is drawn on top.
    const auto placeOf = [&children](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_GT(placeOf(next), placeOf(later));
    // The picture is a child of the same parent and not of the bullet, so it has to be moved to
    // the end as well.
    EXPECT_GT(placeOf(next->getBulletPicture()), placeOf(later->getBulletPicture()));
}

TEST_F(ActorManager, NothingIsMadeWithoutAParent)
{
    EXPECT_EQ(manager().createEnemy(nullptr, world(), ballData()), nullptr);
    // The world is null too, so a missing parent has to be noticed before the world is used.
    EXPECT_EQ(manager().craeteBullet(nullptr, nullptr, {}, {}, 1), nullptr);
    EXPECT_EQ(manager().createHero(nullptr, nullptr, {}), nullptr);
    EXPECT_EQ(manager().getBoxCount(), 0);
    // A frame must still run through, which shows that no null actor was left among the pending
    // ones.
    frame();
}

TEST_F(ActorManager, ClearForgetsTheRunButLeavesItsActorsAlone)
{
    BoxActor* ball = makeBall();
    HeroActor* hero = manager().createHero(m_pParent, world(), {768.0f, 355.0f});
    frame();
    // Puts the ball in the pool while the hero stays live, so that clear() meets both kinds of
    // actor.
    ball->setIsCanRemove(true);
    frame();
    manager().clear();
    EXPECT_EQ(manager().getHeroActor(), nullptr);
    EXPECT_EQ(manager().getBoxCount(), 0);
    EXPECT_EQ(manager().getGameActorPool()->getQueuedBoxCount(), 0u);
    EXPECT_EQ(manager().getGamePlayLayer(), nullptr);
    // The scene still holds both nodes: clear() empties the manager's lists and its pool but
    // detaches nothing.
    EXPECT_EQ(hero->getParent(), m_pParent);
    EXPECT_EQ(ball->getParent(), m_pParent);
}

} // namespace
