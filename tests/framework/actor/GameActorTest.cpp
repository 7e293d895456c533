/*
 * Checks the flags of an actor, the registries that make objects by name, and an actor's removal
 * from a scene. The plain tests run without a frame loop, so those that make actors drain the
 * autorelease pool themselves. The removal test uses the engine fixture, because scheduled
 * callbacks need a running scene and stepped frames. The registries are static and shared by the
 * whole program, so names registered in one test stay registered for later ones.
 */
#include "framework/actor/GameActor.h"

#include <gtest/gtest.h>

#include "framework/actor/Class.h"
#include "tests/support/EngineTest.h"

using ruvo::GameActor;
using ruvo::GameActorBase;
using ruvo::GameActorInfo;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

// Adds nothing to GameActor but its type, so that a dynamic_cast can tell which registered maker
// built an actor.
class FirstBoss : public GameActor
{
public:
    static GameActorBase* make() { return engine::make<FirstBoss>(); }
};

class SecondBoss : public GameActor
{
public:
    static GameActorBase* make() { return engine::make<SecondBoss>(); }
};

// Stands for a maker that is registered but produces nothing.
GameActorBase* failingMaker()
{
    return nullptr;
}

} // namespace

TEST(GameActorFlags, CanRemoveAndDeadPullTheOtherFlagsAlong)
{
    GameActor* actor = GameActor::create();
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->getIsCanRemove());
    EXPECT_FALSE(actor->getIsDead());
    EXPECT_FALSE(actor->getIsWillDead());

    // Passing false separates the flag's own value from its side effects.
    actor->setIsCanRemove(false);
    EXPECT_FALSE(actor->getIsCanRemove());
    EXPECT_TRUE(actor->getIsDead()) << "can-remove marks dead whatever its value";
    EXPECT_TRUE(actor->getIsWillDead());

    GameActor* other = GameActor::create();
    other->setIsDead(true);
    // Setting dead to true also set will-die, but setting it to false clears dead alone; will-die
    // has to be cleared by its own setter.
    other->setIsDead(false);
    EXPECT_FALSE(other->getIsDead());
    EXPECT_TRUE(other->getIsWillDead()) << "undying leaves will-die set";
    other->setIsWillDead(false);
    EXPECT_FALSE(other->getIsWillDead());
    engine::AutoreleasePool::instance().drain();
}

TEST(GameActorRegistry, MakesActorsByNameAndKeepsTheFirstRecordOfAName)
{
    ASSERT_NE(GameActorBase::g_pMapGameActorInfo, nullptr) << "GameActor registers itself at program load";
    EXPECT_EQ(GameActorBase::g_pMapGameActorInfo->count("GameActor"), 1u);

    EXPECT_TRUE(GameActorBase::RegsiterGameActorInfo(new GameActorInfo("BossBoxActor3", &FirstBoss::make)));
    // Static, so the record outlives the test just as the registry does. If it replaced the first,
    // the cast to FirstBoss below would fail.
    static GameActorInfo second("BossBoxActor3", &SecondBoss::make);
    EXPECT_TRUE(GameActorBase::RegsiterGameActorInfo(&second)) << "a second record is ignored, not refused";
    EXPECT_FALSE(GameActorBase::RegsiterGameActorInfo(nullptr));

    GameActor* boss = GameActor::create("BossBoxActor3");
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(dynamic_cast<FirstBoss*>(boss), nullptr);
    EXPECT_EQ(boss->getName(), "BossBoxActor3");
    EXPECT_EQ(boss->getClassName(), "") << "making by name leaves the class name empty";
    EXPECT_EQ(boss->getSelfActor(), boss);

    EXPECT_EQ(GameActor::create("BossBoxActor9"), nullptr);
    static GameActorInfo failing("FailingActor", &failingMaker);
    GameActorBase::RegsiterGameActorInfo(&failing);
    // The name is known, unlike "BossBoxActor9", but a null from the maker comes back as null too.
    EXPECT_EQ(GameActorBase::createGameActorBase("FailingActor"), nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST(ClassRegistry, HoldsNothingTheGameAsksFor)
{
    EXPECT_EQ(ruvo::Class::newInstance("ANALYTICS_ABOUT"), nullptr);
    EXPECT_FALSE(ruvo::Class::RegsiterClassInfo(nullptr));
    ASSERT_NE(ruvo::Class::g_pMapClassInfo, nullptr) << "a null record still makes the registry";
    EXPECT_EQ(ruvo::Class::newInstance("ANALYTICS_ABOUT"), nullptr);
}

TEST_F(EngineTest, RemoveActorSelfStopsTheActorAndRunsItsFinishCallback)
{
    engine::Scene* scene = runNewScene();
    GameActor* actor = GameActor::create();
    int finished = 0;
    int ticks = 0;
    actor->setOnFinishCallback([&finished] { ++finished; });
    scene->addChild(actor);
    actor->schedule([&ticks](float) { ++ticks; }, "tick");
    stepFrames(1);
    actor->removeActorSelf();
    // Had the schedule survived the removal, these two frames would have raised the tick count
    // from 1 to 3.
    stepFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
