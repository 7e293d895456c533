// Steady engine work allocates nothing once its buffers have grown: the autorelease pool from one
// frame to the next, an action kept and run again, a label laid out again after its text changed,
// and whole frames of a scene whose counters and progress timers change every frame.
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/allocation/AllocationCount.h"
#include "tests/support/OffscreenGL.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using velmora_test::AllocationsSince;

TEST(AutoreleasePoolAllocations, AFrameAutoreleasingNoMoreThanTheLastAllocatesNothing)
{
    engine::AutoreleasePool& pool = engine::AutoreleasePool::instance();
    pool.drain();
    std::vector<engine::RefPtr<engine::Node>> nodes;
    for (int i = 0; i < 64; ++i) {
        nodes.emplace_back(engine::Node::create());
    }
    pool.drain();
    for (int frame = 0; frame < 3; ++frame) {
        const AllocationsSince allocations;
        for (const auto& node : nodes) {
            node->retain();
            node->autorelease();
        }
        EXPECT_EQ(allocations.count(), 0u) << "frame " << frame;
        EXPECT_EQ(pool.size(), nodes.size());
        pool.drain();
    }
    for (const auto& node : nodes) {
        EXPECT_EQ(node->getReferenceCount(), 1u);
    }
}

TEST(ActionAllocations, AKeptSpawnStartsAndRunsWithoutAllocatingFromItsFirstRun)
{
    engine::RefPtr<engine::Node> node(engine::Node::create());
    engine::RefPtr<engine::Action> spawn(
        engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.0f), engine::MoveTo::create(0.1f, engine::Vec2(50, 20))}));
    for (int run = 0; run < 2; ++run) {
        node->setScale(1.0f);
        node->setPosition(engine::Vec2());
        const AllocationsSince allocations;
        spawn->startWithTarget(node.get());
        spawn->step(0.0f);
        spawn->step(0.1f);
        spawn->step(0.1f);
        EXPECT_EQ(allocations.count(), 0u) << "run " << run;
        EXPECT_TRUE(spawn->isDone()) << "run " << run;
        EXPECT_FLOAT_EQ(node->getScale(), 2.0f) << "run " << run;
        EXPECT_EQ(node->getPosition(), engine::Vec2(50, 20)) << "run " << run;
        spawn->stop();
    }
    engine::AutoreleasePool::instance().drain();
}

class LabelAllocations : public velmora_test::OffscreenGLTest
{
};

TEST_F(LabelAllocations, ALabelLaidOutAgainWithANewTextAllocatesNothing)
{
    using engine::Label;
    using engine::Size;
    // A counter as the game's HUD shows it, and a text wrapped into lines inside a fixed width; every
    // glyph used later is in the atlas from the start.
    engine::RefPtr<Label> counter(Label::createWithSystemFont("0123456789,", "", 60));
    engine::RefPtr<Label> wrapped(Label::createWithSystemFont("01234 56789 01234 56789", "", 60, Size(260, 0)));
    const float wrappedHeight = wrapped->getContentSizeAfterUpdate().height;
    counter->getContentSizeAfterUpdate();

    struct Change
    {
        Label* label;
        const char* text;
    };
    const Change changes[] = {
        {counter.get(), "9876543210"}, {counter.get(), "12,345"}, {counter.get(), "7"},
        {wrapped.get(), "98765 43210 98765 43210"}, {wrapped.get(), "12 3 45 67 890 1 234 5"},
    };
    for (const Change& change : changes) {
        change.label->setString(change.text);
        const AllocationsSince allocations;
        change.label->getContentSizeAfterUpdate();
        EXPECT_EQ(allocations.count(), 0u) << change.text;
        EXPECT_GT(change.label->getContentSize().width, 0.0f) << change.text;
    }
    EXPECT_GT(wrappedHeight, counter->getContentSize().height * 1.5f);
}

class FrameAllocations : public velmora_test::DirectorFrameTest
{
protected:
    static engine::ProgressTimer* newTimer(engine::ProgressTimer::Type type, engine::Vec2 at)
    {
        engine::Image white(64, 64);
        std::fill(white.pixels().begin(), white.pixels().end(), static_cast<std::uint8_t>(255));
        engine::Sprite* picture = engine::Sprite::create();
        picture->setTexture(engine::Texture2D::createWithImage(white));
        engine::ProgressTimer* timer = engine::ProgressTimer::create(picture);
        timer->setType(type);
        timer->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        timer->setPosition(at);
        timer->setScale(4.0f);
        return timer;
    }
};

TEST_F(FrameAllocations, FramesWhoseCountersAndTimersChangeAllocateNothing)
{
    using engine::ProgressTimer;
    engine::Scene* scene = newScene();
    ProgressTimer* radial = newTimer(ProgressTimer::Type::Radial, engine::Vec2(400, 1000));
    ProgressTimer* bar = newTimer(ProgressTimer::Type::Bar, engine::Vec2(1100, 1000));
    engine::Label* score = engine::Label::createWithSystemFont("0123456789", "", 80);
    score->setPosition(768, 1600);
    scene->addChild(radial);
    scene->addChild(bar);
    scene->addChild(score);
    showScene(scene);

    for (int frame = 0; frame < 40; ++frame) {
        // The score rolls up and the timers run down, as in a run.
        score->setString(std::to_string(1000 + 37 * frame));
        radial->setPercentage(100.0f - 2.0f * static_cast<float>(frame));
        bar->setPercentage(static_cast<float>((frame * 7) % 100));
        const AllocationsSince allocations;
        stepFrames(1);
        // The first frames lay out, draw and queue for the first time.
        if (frame >= 3) {
            EXPECT_EQ(allocations.count(), 0u) << "frame " << frame;
        }
    }
    captureFrame();
    EXPECT_NE(pixelAt(engine::Vec2(400, 1000)), engine::Color4B(0, 0, 0, 255)) << "the radial timer still draws";
}

} // namespace
