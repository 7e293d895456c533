/*
 * Runs actions on nodes of a running scene and checks, after a counted number of frames, what they
 * did to the node. A frame lasts a sixtieth of a second and the first frame of an action counts no
 * time, so an action of n frames ends on frame n + 1; most frame counts below follow from that.
 * Helper types record the calls they get, so that order can be checked as well as final values.
 * The last tests cover actions that are removed, or add others, while a frame is being stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

// Gives each test a new running scene with one plain node in it. The node has to be in the running
// scene for its actions to advance with the frames.
class ActionsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runNewScene();
        node = Node::create();
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

// One row of the property table. The action comes from a function, so it is made only when its row
// runs; `read` picks the one number that the action changes, expected to be `start`, `half` and
// `end` after 1, 16 and 31 frames.
struct PropertyCase
{
    const char* name;
    std::function<Action*()> make;
    std::function<float(const Node&)> read;
    float start;
    float half;
    float end;
};

/// A node that shows animation frames by noting them.
class FrameNode : public Node, public AnimationTarget
{
public:
    // Keeps bare pointers without retaining the frames, enough to compare which frame was shown
    // and in what order.
    void showAnimationFrame(Ref* frame) override { shown.push_back(frame); }
    std::vector<Ref*> shown;
};

// An empty picture: the frames are told apart by their addresses alone.
struct Frame : Ref
{
    bool init() { return true; }
};

/// A custom interval action, as the game's shakes are: records its calls.
class RecordingAction : public IntervalAction
{
public:
    // The log is borrowed and must outlive the action, because stopping writes to it too.
    bool init(float duration, std::vector<std::string>* log)
    {
        m_log = log;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override
    {
        IntervalAction::startWithTarget(target);
        m_log->push_back("start");
    }
    // Cuts the text to two decimals without rounding: 0.5 becomes "0.500000" and then "0.50".
    void update(float t) override { m_log->push_back("update " + std::to_string(t).substr(0, 4)); }
    void stop() override
    {
        m_log->push_back("stop");
        IntervalAction::stop();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

} // namespace

TEST_F(ActionsTest, PropertyActionsGoFromTheirStartToTheirEnd)
{
    // Half a second is 30 frames. Fading out passes 127.5 halfway, and the opacity read there must
    // be 128: 127 would miss by 1, more than the tolerance of 0.5. The back-out row takes its
    // middle from the curve itself, as it does not lie halfway.
    const PropertyCase cases[] = {
        {"move to", [] { return MoveTo::create(0.5f, {300, 100}); }, [](const Node& n) { return n.getPositionX(); }, 100, 200, 300},
        {"move by", [] { return MoveBy::create(0.5f, {0, -30}); }, [](const Node& n) { return n.getPositionY(); }, 100, 85, 70},
        {"scale to", [] { return ScaleTo::create(0.5f, 2.5f); }, [](const Node& n) { return n.getScaleY(); }, 1, 1.75f, 2.5f},
        {"fade to", [] { return FadeTo::create(0.5f, 169); }, [](const Node& n) { return float(n.getOpacity()); }, 255, 212, 169},
        {"fade out", [] { return FadeOut::create(0.5f); }, [](const Node& n) { return float(n.getOpacity()); }, 255, 128, 0},
        {"back-out ease", [] { return BackOutEase::create(MoveBy::create(0.5f, {100, 0})); },
         [](const Node& n) { return n.getPositionX(); }, 100, 100 + 100 * BackOutEase::curve(0.5f), 200},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one node, so whatever an earlier row changed is put back before the next
        // action reads its starting value.
        node->stopAllActions();
        node->setPosition(100, 100);
        node->setScale(1.0f);
        node->setOpacity(255);
        Action* action = node->runAction(c.make());
        stepFrames(1);
        EXPECT_NEAR(c.read(*node), c.start, 0.5f) << "the starting frame counts no time";
        stepFrames(15);
        EXPECT_NEAR(c.read(*node), c.half, 0.5f);
        EXPECT_FALSE(action->isDone());
        stepFrames(15);
        EXPECT_NEAR(c.read(*node), c.end, 1e-3f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished action is dropped";
    }
}

TEST_F(ActionsTest, FadeInGoesFromTheCurrentOpacityToOpaque)
{
    node->setOpacity(0);
    node->runAction(FadeIn::create(0.3f));
    // 0.3 s is 18 frames, plus the starting one.
    stepFrames(19);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionsTest, BackOutEaseOvershootsBeforeSettling)
{
    EXPECT_FLOAT_EQ(BackOutEase::curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BackOutEase::curve(1.0f), 1.0f);
    // Above 1 the eased move is past its end: at 0.7 it must be more than 5% too far, before it
    // comes back to exactly 1.
    EXPECT_GT(BackOutEase::curve(0.7f), 1.05f);
}

TEST_F(ActionsTest, SequenceRunsItsPartsInTurnWithInstantPartsAtTheirPlace)
{
    std::vector<int> calls;
    // The delay ends on frame 31. The call, the placing, the showing and the start of the move
    // then all happen in that same frame, with no frame lost to an instant part. The move takes 15
    // more frames, and the last call comes in the frame that ends it.
    node->runAction(Sequence::create({Hide::create(), Delay::create(0.5f), Call::create([&] { calls.push_back(1); }),
                                      Place::create({7, 8}), Show::create(), MoveTo::create(0.25f, {67, 8}),
                                      Call::create([&] { calls.push_back(2); })}));
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    stepFrames(29);
    EXPECT_TRUE(calls.empty()) << "29 frames are short of 0.5 s";
    stepFrames(1);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_TRUE(node->isVisible());
    EXPECT_NEAR(node->getPositionX(), 7.0f, 1e-3f);
    stepFrames(15);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), (Vec2{67, 8}));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart)
{
    // The null at the end of the list is accepted and adds no part. The reference held here keeps
    // the spawn alive after the node has dropped it, so that it can still be asked whether it is
    // done.
    RefPtr<Spawn> spawn = Spawn::create({ScaleTo::create(0.3f, 0.6f), MoveTo::create(0.6f, {60, 0}), nullptr});
    ASSERT_TRUE(spawn);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.6f);
    node->runAction(spawn.get());
    // After 18 counted frames, 0.3 s, the scaling is complete while the move is only halfway; 18
    // more finish the move.
    stepFrames(19);
    EXPECT_FLOAT_EQ(node->getScale(), 0.6f);
    EXPECT_LT(node->getPositionX(), 60.0f);
    stepFrames(18);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_TRUE(spawn->isDone());
}

TEST_F(ActionsTest, ACallThatRemovesItsOwnNodeStopsTheRestOfTheSequence)
{
    bool after = false;
    // The second call directly follows the first and would run in the same frame, so the removal
    // has to take effect inside the sequence's own step. The further 60 frames show that nothing
    // is caught up later.
    node->runAction(Sequence::create({Delay::create(0.1f), Call::create([this] { node->removeFromParent(); }),
                                      Call::create([&after] { after = true; }), Delay::create(1.0f)}));
    stepFrames(7);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stepFrames(60);
    EXPECT_FALSE(after);
}

TEST_F(ActionsTest, ACallInsideARepeatMayRemoveItsOwnNode)
{
    int rounds = 0;
    // Three rounds of 0.05 s need about 10 frames. The 30 stepped leave time for several more, so
    // a count of exactly 3 shows that the repeat ended with its node.
    node->runAction(RepeatForever::create(Sequence::create({Delay::create(0.05f), Call::create([this, &rounds] {
                                                                if (++rounds == 3) {
                                                                    node->removeFromParent();
                                                                }
                                                            })})));
    stepFrames(30);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ActionsAreFoundStoppedAndReplacedByTag)
{
    Action* fade = node->runAction(Sequence::create({FadeIn::create(0.3f), Delay::create(1.5f), FadeOut::create(0.2f)}));
    fade->setTag(100);
    EXPECT_EQ(node->getActionByTag(100), fade);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    // The tag is free again once its action is stopped, and the next fade takes it over. That one
    // is not stopped by hand: its 6 frames and the starting one run out.
    node->stopActionByTag(100);
    EXPECT_EQ(node->getActionByTag(100), nullptr);

    Action* shortFade = node->runAction(FadeOut::create(0.1f));
    shortFade->setTag(100);
    stepFrames(7);
    EXPECT_EQ(node->getActionByTag(100), nullptr) << "a finished action is gone from its node";
}

TEST_F(ActionsTest, TargetedActionMovesTheOtherNode)
{
    Node* other = Node::create();
    scene->addChild(other);
    // The sequence runs on `node`, but the move inside it acts on `other`. Delay and move take 18
    // frames, so 20 leave one to spare after the starting frame.
    node->runAction(Sequence::create({Delay::create(0.1f), TargetedAction::create(other, MoveBy::create(0.2f, {-200, 0}))}));
    stepFrames(20);
    EXPECT_FLOAT_EQ(other->getPositionX(), -200.0f);
    EXPECT_EQ(node->getPosition(), Vec2{});
}

TEST_F(ActionsTest, FrameAnimationShowsEachFrameInTurnAndRepeats)
{
    auto* sprite = make<FrameNode>();
    scene->addChild(sprite);
    std::vector<Ref*> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(make<Frame>());
    }
    sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.05f))));
    stepFrames(1);
    ASSERT_EQ(sprite->shown.size(), 1u);
    EXPECT_EQ(sprite->shown[0], frames[0]);
    // With the first, this makes 25 frames, or 0.4 s: two rounds of four pictures at 0.05 s each.
    // A third round may already have begun, so at least eight pictures are required and only the
    // first eight compared.
    stepFrames(24);
    const std::vector<Ref*> expected{frames[0], frames[1], frames[2], frames[3], frames[0], frames[1], frames[2], frames[3]};
    ASSERT_GE(sprite->shown.size(), expected.size());
    EXPECT_EQ(std::vector<Ref*>(sprite->shown.begin(), sprite->shown.begin() + 8), expected);

    auto* once = Animation::create(frames, 0.45f);
    EXPECT_FLOAT_EQ(once->getDuration(), 1.8f);
}

TEST_F(ActionsTest, CustomIntervalActionsAreStartedUpdatedAndStopped)
{
    std::vector<std::string> log;
    // Two frames long: the updates are 0, one half and 1, and the stop follows the last of them.
    // The fourth frame must add nothing.
    node->runAction(make<RecordingAction>(2.0f / 60.0f, &log));
    stepFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.00", "update 0.50", "update 1.00", "stop"}));
}

TEST_F(ActionsTest, RemovalWithCleanupStopsEveryAction)
{
    std::vector<std::string> log;
    // A whole second is far from over after two frames, so the stop in the log can only come from
    // the removal.
    node->runAction(make<RecordingAction>(1.0f, &log));
    stepFrames(2);
    node->removeFromParent();
    EXPECT_EQ(log.back(), "stop");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsAddedOrRemovedWhileAFrameStepsFollowTheTargetsTurns)
{
    std::vector<std::string> log;
    // Makes an instant action that logs its text and then does `also`, if given. Text and function
    // are copied into the call, because the arguments are gone by the time a frame runs it.
    const auto note = [&log](const std::string& text, std::function<void()> also = {}) {
        return Call::create([&log, text, also] {
            log.push_back(text);
            if (also) {
                also();
            }
        });
    };
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    for (Node* child : {first, second, third}) {
        scene->addChild(child);
    }
    // The call below captures this variable by reference: it is still null when the call is made,
    // and set before the first frame runs it.
    Action* removed = nullptr;
    first->runAction(note("first", [&] {
        // A target whose turn has not come yet steps what it holds then; its own target waits.
        second->runAction(note("second, added", [&] { third->runAction(note("third, added")); }));
        first->runAction(note("first, added", [&] { second->runAction(note("second, after its turn")); }));
        third->stopAction(removed);
    }));
    second->runAction(note("second"));
    removed = third->runAction(note("third, removed"));
    third->runAction(note("third"));

    // `first` adds to `second`, whose turn is still to come, so that note appears in this frame,
    // and so does the one `second` adds to `third`. What `first` adds to itself waits for the next
    // frame. The note taken from `third` before its turn never appears.
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second, added", "third", "third, added"}));
    log.clear();
    // By now `second` has finished all its actions, so the one that `first` gives it during this
    // frame runs only in the next.
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first, added"}));
    log.clear();
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second, after its turn"}));
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}
