/*
 * Makes the back end from the class registry and deletes an object that is of another type.
 */
#include "platform/AnalyticsInterface.h"

namespace ruvo {

std::string AnalyticsInterface::g_sPayName = "ANALYTICS_ABOUT";

AnalyticsInterface* AnalyticsInterface::create()
{
    Class* made = Class::newInstance(g_sPayName);
    auto* backEnd = dynamic_cast<AnalyticsInterface*>(made);
    if (backEnd == nullptr) {
        delete made;
    }
    return backEnd;
}

} // namespace ruvo
