/*
 * Visits a small tree of nodes that log their own drawing, to check the drawing order by z, the
 * transform handed down and the skipping of invisible branches.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

/// Notes its name when drawn, with the x its content origin lands at.
class DrawnNode : public engine::Node
{
public:
    using Node::init;
    // Declaring this init would hide the base class's versions, hence the using declaration above.
    // The log isn't owned and must outlive every visit.
    bool init(std::vector<std::string>* log, std::string name)
    {
        m_log = log;
        setName(std::move(name));
        return Node::init();
    }
    void draw(engine::Renderer&, const engine::Mat4& transform, std::uint32_t) override
    {
        // Cut to a whole number, so an entry reads like "above@105".
        m_log->push_back(getName() + "@" + std::to_string(static_cast<int>(transform.transformPoint({0, 0}).x)));
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

} // namespace

TEST(NodeVisit, DrawsNegativeZChildrenFirstAndSkipsInvisibleSubtrees)
{
    std::vector<std::string> log;
    auto* root = engine::make<DrawnNode>(&log, std::string("root"));
    root->setPosition(100, 0);
    auto* above = engine::make<DrawnNode>(&log, std::string("above"));
    auto* below = engine::make<DrawnNode>(&log, std::string("below"));
    auto* hidden = engine::make<DrawnNode>(&log, std::string("hidden"));
    auto* underHidden = engine::make<DrawnNode>(&log, std::string("underHidden"));
    above->setPosition(5, 0);
    root->addChild(above, 1);
    root->addChild(below, -1);
    root->addChild(hidden, 0);
    hidden->addChild(underHidden);
    hidden->setVisible(false);

    // Node draws only hand the renderer on; no renderer member is touched here.
    alignas(64) static unsigned char storage[256];
    auto& renderer = *reinterpret_cast<engine::Renderer*>(storage);
    root->visit(renderer, engine::Mat4::identity(), 0);
    // A child below zero comes before its parent, the others after it. The x of 105 is the root's
    // 100 plus the child's own 5, while the hidden node and its visible child leave no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"below@100", "root@100", "above@105"}));
    // This test has no fixture to drain the pool, so it releases the tree itself.
    engine::AutoreleasePool::instance().drain();
}
