/*
 * Records starting values beside current ones and bounds life changes.
 */
#include "game/actors/HeroActorData.h"

#include <algorithm>

void HeroActorData::initRangle(float rangle)
{
    m_fRangle = rangle;
    m_fBaseRangle = rangle;
}

void HeroActorData::addLife(int n)
{
    // A negative maximum counts as 0, because std::clamp needs ordered bounds.
    m_nLife = std::clamp(m_nLife + n, 0, std::max(m_nMaxLife, 0));
}

void HeroActorData::initLife(int life, int max)
{
    m_nLife = life;
    m_nBaseLife = life;
    m_nMaxLife = max;
}
