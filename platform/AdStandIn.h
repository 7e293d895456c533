#pragma once
// What stands between the game and the platform side's rewarded videos while a session is
// recorded, replayed or played by a script.
#include "platform/AdType.h"

namespace ruvo {

/// Installed on the ad bridge (`JniAdAbout::setStandIn`), not owned by it. The platform side's video
/// results come here instead of the bridge's queue, so the stand-in can queue each one
/// (`JniAdAbout::watchVedioComplete`) at a frame boundary of its choosing and note that frame; a
/// replay, which has no platform side, answers the availability of ads itself and queues the
/// results it read.
class AdStandIn
{
  public:
    virtual ~AdStandIn() = default;
    /// Whether an ad of that type is offered; `platformAnswer` is what the platform side said
    /// (false without one). Game thread.
    virtual bool hasAd(AdType type, bool platformAnswer) = 0;
    /// A show command has just been handed to the platform side. Game thread.
    virtual void didShowAd(AdType type) = 0;
    /// The platform side's result of a rewarded video. Any thread.
    virtual void platformVideoResult(bool watched) = 0;
};

} // namespace ruvo
