#pragma once
// Small operations on an actor's body that the ball and the prop share.
#include <box2d/b2_body.h>

namespace bodyfilter {

/// Sets the category of every fixture of `body`; masks and groups stay. Null does nothing.
void setCategory(b2Body* body, int category);
/// Sets the category and mask of every fixture of `body`; groups stay. Null does nothing.
void setCategoryAndMask(b2Body* body, int category, int mask);
/// Puts `body` to sleep with its motion cleared and takes it out of the world's simulation.
void retire(b2Body* body);

} // namespace bodyfilter
