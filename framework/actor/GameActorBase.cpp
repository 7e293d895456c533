/*
 * Holds the name-to-maker registry, the life flags and the arrival numbers that actors share.
 * Registration fills the map, and createGameActorBase looks a name up there, runs its maker and
 * names the resulting node. The flag setters cascade one way: can-remove implies dead, and dead
 * implies will-die.
 */
#include "framework/actor/GameActorBase.h"

namespace ruvo {

// Null is a constant initialiser, set before dynamic initialisers run, so a registration from
// another unit cannot have its map overwritten later.
std::map<std::string, GameActorInfo*>* GameActorBase::g_pMapGameActorInfo = nullptr;

bool GameActorBase::RegsiterGameActorInfo(GameActorInfo* info)
{
    if (g_pMapGameActorInfo == nullptr) {
        g_pMapGameActorInfo = new std::map<std::string, GameActorInfo*>();
    }
    if (info == nullptr) {
        return false;
    }
    g_pMapGameActorInfo->emplace(info->m_strClassName, info);
    return true;
}

GameActorBase* GameActorBase::createGameActorBase(const std::string& name)
{
    if (g_pMapGameActorInfo == nullptr) {
        return nullptr;
    }
    const auto found = g_pMapGameActorInfo->find(name);
    if (found == g_pMapGameActorInfo->end() || found->second->m_pCreateFunction == nullptr) {
        return nullptr;
    }
    GameActorBase* actor = found->second->m_pCreateFunction();
    if (actor != nullptr) {
        actor->setName(name);
    }
    return actor;
}

void GameActorBase::setClassName(const std::string& className)
{
    m_strClassName = className;
}

std::string GameActorBase::getClassName() const
{
    return m_strClassName;
}

bool GameActorBase::getIsCanRemove() const
{
    return m_bIsCanRemove;
}

void GameActorBase::setIsCanRemove(const bool& canRemove)
{
    m_bIsCanRemove = canRemove;
    m_bIsDead = true;
    m_bIsWillDead = true;
}

bool GameActorBase::getIsDead() const
{
    return m_bIsDead;
}

void GameActorBase::setIsDead(const bool& dead)
{
    m_bIsDead = dead;
    if (dead) {
        m_bIsWillDead = true;
    }
}

bool GameActorBase::getIsWillDead() const
{
    return m_bIsWillDead;
}

void GameActorBase::setIsWillDead(const bool& willDie)
{
    m_bIsWillDead = willDie;
}

void GameActorBase::arrive()
{
    // One counter serves all actors. It is incremented before use, so the first number is 1 and 0
    // stays free to mean not arrived.
    static std::uint64_t arrivals = 0;
    if (m_nArrival == 0) {
        m_nArrival = ++arrivals;
    }
}

} // namespace ruvo
