#include "engine/base/Ref.h"
#include "engine/base/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Tracked : engine::Ref
{
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
    bool init(bool result) { return result; }
};

// A destructor that autoreleases another object, as a node freeing a child made on the fly does.
struct Chained : engine::Ref
{
    ~Chained() override { engine::make<Tracked>(); }
    bool init() { return true; }
};

} // namespace

TEST(Ref, AutoreleasedObjectLivesUntilTheDrainUnlessRetained)
{
    auto& pool = engine::AutoreleasePool::instance();
    pool.drain();
    Tracked* kept = engine::make<Tracked>();
    Tracked* dropped = engine::make<Tracked>();
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(Tracked::alive, 2);
    pool.drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject)
{
    EXPECT_EQ(engine::make<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(Ref, DrainAlsoReleasesObjectsAutoreleasedWhileDraining)
{
    auto& pool = engine::AutoreleasePool::instance();
    engine::make<Chained>();
    pool.drain();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RefPtrKeepsItsObjectAlive)
{
    engine::RefPtr<Tracked> holder = engine::make<Tracked>();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 1);
    holder = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Mat4, AffineInverseUndoesRotationScaleAndTranslation)
{
    const engine::Mat4 transform =
        engine::Mat4::translation(100, -40) * engine::Mat4::rotationZ(0.7f) * engine::Mat4::scaling(2, 0.5f);
    const engine::Vec2 point{13, 27};
    const engine::Vec2 back = transform.inverseAffine().transformPoint(transform.transformPoint(point));
    EXPECT_NEAR(back.x, point.x, 1e-3);
    EXPECT_NEAR(back.y, point.y, 1e-3);
}
