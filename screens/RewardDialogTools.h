#pragma once
// What the game-over and level-complete dialogs share: the rolling top counters, the rewarded
// video's observer, and the reward sprites that burst out and fly to a counter.
#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace RewardDialogTools {

/// A counter that rolls toward its target: a refresh sets the target and a step of a tenth of
/// the distance (rounded up); each advance moves the shown value by the step and stops at the
/// target.
struct RollingCounter
{
    long shown = 0;
    long target = 0;
    long step = 0;

    /// Shown and target at `value`, no step.
    void reset(long value);
    void refresh(long value);
    /// One frame's move; true when the shown value changed.
    bool advance();
};

/// Whether the ad bridge has a rewarded video ready now.
bool hasRewardVideo();

/// While `node` is in a running scene it observes "ShowRewardComplete" with `handler` (through
/// the node's enter and exit callbacks, which this replaces); `onEnter`, when given, runs after
/// the observer is added at each entry.
void observeRewardWhileRunning(engine::Node* node, std::function<void(void*)> handler,
                               std::function<void()> onEnter = {});

/// True when a "ShowRewardComplete" object reports a watched video.
bool isVideoWatched(const void* object);

/// Puts `node` at the world height of `reference` (the two may have different parents).
void moveToHeightOf(engine::Node* node, const engine::Node* reference);

/// Where a reward burst starts: the dialog without a video button has one claim row.
engine::Vec2 burstStartPoint(bool hasVideo, bool afterVideo);

/// How the sprites of one reward burst travel.
struct RewardBurst
{
    engine::Vec2 start;
    engine::Vec2 destination;
    /// At most this many sprites fly.
    int maxSprites = 10;
    /// Seconds of the flight from the burst ring to the destination.
    float flightSeconds = 0.3f;
    int zOrder = 100;
};

/// Adds min(amount, maxSprites) sprites to `parent` (none when amount <= 0), spread evenly
/// around a random angle: each grows out to a 200-unit ring, flies to the destination, fades and
/// removes itself. `makeSprite` gives one new sprite (null skips it). Returns how many flew.
int playRewardBurst(engine::Node* parent, long amount, const RewardBurst& burst,
                    const std::function<engine::Sprite*()>& makeSprite);

} // namespace RewardDialogTools
