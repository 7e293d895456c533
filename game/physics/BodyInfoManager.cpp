/*
 * Holds links in an address-ordered set without owning them; erasing an unregistered link does
 * nothing.
 */
#include "game/physics/BodyInfoManager.h"

void BodyInfoManager::addBodyInfo(BodyInfo* info)
{
    if (info != nullptr) {
        m_setBodyInfos.insert(info);
    }
}

void BodyInfoManager::removeBodyInfo(BodyInfo* info)
{
    m_setBodyInfos.erase(info);
}
