// Steady engine work allocates nothing once its buffers have grown: the autorelease pool from one
// frame to the next, and a label laid out again after its text changed.
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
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

} // namespace
