/*
 * Makes a plain layer through the engine's own make template.
 */
#include "framework/scene/UILayer.h"

namespace ruvo {

UILayer* UILayer::create()
{
    return engine::make<UILayer>();
}

} // namespace ruvo
