/*
 * Changes the contact filter of a body fixture by fixture and parks a body that has left play.
 * Both setters share one loop, where a null mask pointer leaves each fixture's mask as it was.
 */
#include "game/actors/BodyFilter.h"

#include <box2d/b2_fixture.h>

namespace bodyfilter {
namespace {

void applyFilter(b2Body* body, int category, const int* mask)
{
    if (body == nullptr) {
        return;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = static_cast<uint16>(category);
        if (mask != nullptr) {
            filter.maskBits = static_cast<uint16>(*mask);
        }
        fixture->SetFilterData(filter);
    }
}

} // namespace

void setCategory(b2Body* body, int category)
{
    applyFilter(body, category, nullptr);
}

void setCategoryAndMask(b2Body* body, int category, int mask)
{
    applyFilter(body, category, &mask);
}

void retire(b2Body* body)
{
    if (body == nullptr) {
        return;
    }
    // Box2D clears velocities and forces here, so enabling the body again would not resume its old
    // motion.
    body->SetAwake(false);
    body->SetEnabled(false);
}

} // namespace bodyfilter
