#pragma once
// A screen layer that is also a leaderboard listener.
#include "framework/scene/UILayer.h"
#include "platform/RankListener.h"

namespace ruvo {

/// Hears the bridge's `upRank()` for as long as it exists; it shows nothing of its own.
class UIRankLayer : public UILayer, public RankListener
{
public:
    /// An autoreleased layer, or null when its init fails.
    static UIRankLayer* create();

    void upRank() override;
};

} // namespace ruvo
