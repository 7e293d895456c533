/*
 * Checks how long reference-counted objects live under the shared autorelease pool, and that
 * matrix inverses and products come out right. The lifetime tests read a static count that rises
 * in a constructor and falls in the destructor, so each has to bring it back to zero for the next.
 * Objects come from engine::make, which leaves their first reference to the pool until a drain.
 * The matrix tests send a point there and back, then hold the planar product against a plain
 * reference loop.
 */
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
    // Lets a test pick the outcome, since make() passes its arguments on to init().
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
    // Clears what earlier tests left in the pool, so the drain below affects these two objects
    // alone.
    pool.drain();
    Tracked* kept = engine::make<Tracked>();
    Tracked* dropped = engine::make<Tracked>();
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(Tracked::alive, 2);
    pool.drain();
    EXPECT_EQ(Tracked::alive, 1);
    // The pool's reference plus the retain made two; the drain took one, and the release below
    // takes the last.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)dropped;
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject)
{
    EXPECT_EQ(engine::make<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    // A failed object left in the pool would be released again at the next drain, after it had
    // been freed.
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(Ref, DrainAlsoReleasesObjectsAutoreleasedWhileDraining)
{
    auto& pool = engine::AutoreleasePool::instance();
    engine::make<Chained>();
    // The Chained object dies during this drain and its destructor adds a Tracked. A drain that
    // covered only the objects present at its start would leave both counts at 1.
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

// Node transforms are multiplied every frame and also placed the game's touches and bodies: the
// product of two planar matrices must be, to the last bit, the full 4 x 4 product.
TEST(Mat4, PlanarProductsAreTheFullProductToTheBit)
{
    using engine::Mat4;
    // The order of the additions matters, as float sums depend on it. Starting from +0 matters
    // too: adding -0 to +0 gives +0, so a short cut that merely copies an element could differ in
    // sign.
    const auto fullProduct = [](const Mat4& a, const Mat4& b) {
        Mat4 result;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a.at(row, k) * b.at(k, column);
                }
                result.at(row, column) = sum;
            }
        }
        return result;
    };
    const Mat4 planar[] = {
        Mat4::identity(),
        Mat4::translation(768.25f, -1024.5f),
        Mat4::translation(-0.0f, 0.0f),
        Mat4::rotationZ(-0.7853982f),
        Mat4::rotationZ(3.1415927f),
        Mat4::scaling(-1.0f, 0.333f),
        Mat4::scaling(0.0f, 1e-7f),
        Mat4::translation(12.5f, 40.0f) * Mat4::rotationZ(1.1f) * Mat4::scaling(0.6f, 1.7f) *
            Mat4::translation(-33.3f, -71.9f),
    };
    for (const Mat4& a : planar) {
        ASSERT_TRUE(a.isPlanar());
        for (const Mat4& b : planar) {
            const Mat4 fast = a * b;
            const Mat4 full = fullProduct(a, b);
            for (std::size_t i = 0; i < 16; ++i) {
                // Compared separately because == treats -0 and +0 as equal.
                EXPECT_EQ(std::signbit(fast.m[i]), std::signbit(full.m[i])) << i;
                EXPECT_EQ(fast.m[i], full.m[i]) << i;
            }
        }
    }
    // A projection is not planar and takes the full product.
    const Mat4 projection = Mat4::orthographic(0, 1536, 0, 2048, -1024, 1024);
    EXPECT_FALSE(projection.isPlanar());
    EXPECT_EQ(projection * planar[7], fullProduct(projection, planar[7]));
}
