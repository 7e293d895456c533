#pragma once
// The analytics facade: the game reports its start-up and the general stages to it, and it
// forwards each call to the back end, when there is one.
#include <string>

namespace ruvo {

class AnalyticsInterface;

/// One process-wide object made on first use (start-up) and never freed; whether it has a back end
/// is decided once, by its constructor. Without a back end (the normal case) every call returns at
/// once. Level texts are the general stage number in decimal.
class AnalyticsManager
{
public:
    static AnalyticsManager* getIntance();

    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;
    ~AnalyticsManager();

    void init();
    void analyticEvent(std::string event);
    void startLevel(std::string level);
    void finishLevel(std::string level);
    void failLevel(std::string level);
    void use(std::string item, int count, double price);
    void bonus(double amount, int source);
    void useLevel(int level);
    void logEvent(std::string event);

private:
    AnalyticsManager();

    AnalyticsInterface* m_pAnalytics = nullptr;
};

} // namespace ruvo
