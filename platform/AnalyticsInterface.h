#pragma once
// An analytics back end, made by class name through the framework's general class registry.
#include "framework/actor/Class.h"

#include <string>

namespace ruvo {

/// A back end registers a maker under `g_sPayName`; the game ships none.
class AnalyticsInterface : public Class
{
public:
    ~AnalyticsInterface() override = default;

    virtual void init() = 0;
    virtual void analyticEvent(std::string event) = 0;
    virtual void startLevel(std::string level) = 0;
    virtual void finishLevel(std::string level) = 0;
    virtual void failLevel(std::string level) = 0;
    virtual void use(std::string item, int count, double price) = 0;
    virtual void bonus(double amount, int source) = 0;
    virtual void useLevel(int level) = 0;
    virtual void logEvent(std::string event) = 0;

    /// A new back end of the class registered as `g_sPayName`; null when none is registered (or
    /// when what is registered there is no analytics back end).
    static AnalyticsInterface* create();

    static std::string g_sPayName;
};

} // namespace ruvo
