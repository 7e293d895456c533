/*
 * Passes analytics calls on to a single back end, which the manager makes in its constructor and
 * deletes in its destructor. The manager itself is made by the first `getIntance` and kept in a
 * file-level pointer. Without a back end each call does nothing, so callers need no check of their
 * own.
 */
#include "platform/AnalyticsManager.h"

#include "platform/AnalyticsInterface.h"

#include <utility>

namespace ruvo {
namespace {

AnalyticsManager* g_pAnalyticsManager = nullptr;

} // namespace

AnalyticsManager* AnalyticsManager::getIntance()
{
    if (g_pAnalyticsManager == nullptr) {
        g_pAnalyticsManager = new AnalyticsManager();
    }
    return g_pAnalyticsManager;
}

// The registry is asked only here, so a back end must be registered before the first `getIntance`;
// a later one is not picked up.
AnalyticsManager::AnalyticsManager() : m_pAnalytics(AnalyticsInterface::create()) {}

AnalyticsManager::~AnalyticsManager()
{
    delete m_pAnalytics;
}

void AnalyticsManager::init()
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->init();
    }
}

void AnalyticsManager::analyticEvent(std::string event)
{
    if (m_pAnalytics != nullptr) {
        // The string is this method's own copy, so it can be moved on instead of copied again.
        m_pAnalytics->analyticEvent(std::move(event));
    }
}

void AnalyticsManager::startLevel(std::string level)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->startLevel(std::move(level));
    }
}

void AnalyticsManager::finishLevel(std::string level)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->finishLevel(std::move(level));
    }
}

void AnalyticsManager::failLevel(std::string level)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->failLevel(std::move(level));
    }
}

void AnalyticsManager::use(std::string item, int count, double price)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->use(std::move(item), count, price);
    }
}

void AnalyticsManager::bonus(double amount, int source)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->bonus(amount, source);
    }
}

void AnalyticsManager::useLevel(int level)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->useLevel(level);
    }
}

void AnalyticsManager::logEvent(std::string event)
{
    if (m_pAnalytics != nullptr) {
        m_pAnalytics->logEvent(std::move(event));
    }
}

} // namespace ruvo
