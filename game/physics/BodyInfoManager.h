#pragma once
#include <set>

#include "framework/tools/Singleton.h"

class BodyInfo;

/// Every live `BodyInfo`, ordered by address. Links register themselves when they are made and
/// unregister when they are deleted; the physics node walks the set after each step to push
/// node-driven positions into their bodies.
/// One instance, `BodyInfoManager::getIntance()`, never freed; game thread only.
class BodyInfoManager : public ruvo::Singleton<BodyInfoManager>
{
public:
    /// A second insert of the same link changes nothing; null is ignored.
    void addBodyInfo(BodyInfo* info);
    void removeBodyInfo(BodyInfo* info);
    const std::set<BodyInfo*>& getBodyInfos() const { return m_setBodyInfos; }

private:
    std::set<BodyInfo*> m_setBodyInfos;
};
