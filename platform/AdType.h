#pragma once

namespace ruvo {

/// The ad kinds, passed to the platform side as their int values. 0 stands in the exit command,
/// which concerns no ad.
enum AdType : int
{
    Banner = 1,
    FullScreen = 3,
    RewardVideo = 5,
};

/// One command of the ad bridge's queue, held and handed on by value.
struct AdHandleInfo
{
    /// +1 watched, -1 not watched in a reward-result command; 0 otherwise.
    int result = 0;
    AdType adType = static_cast<AdType>(0);
    /// 0 show, 1 hide, 3 reward result, 4 exit; other values do nothing.
    int handleType = 0;
    /// The caller's pointer given to `showAd`; carried, never read.
    void* userData = nullptr;
    int id = 0;
};

} // namespace ruvo
