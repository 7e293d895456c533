/*
 * Builds a layer that joins the rank listeners but ignores their updates.
 */
#include "platform/UIRankLayer.h"

namespace ruvo {

UIRankLayer* UIRankLayer::create()
{
    return engine::make<UIRankLayer>();
}

void UIRankLayer::upRank()
{
}

} // namespace ruvo
