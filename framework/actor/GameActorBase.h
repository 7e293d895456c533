#pragma once
// The base of every actor of a run (balls, bosses, satellites, the vehicle, bullets, coins,
// props): a scene-graph node with life flags, and the registry that makes actors by class name.
//
// The flags only move one way in a run: an actor is marked will-die or dead by its own states,
// can-remove when it has finished; the actor manager then takes it out.
//
// Registration happens from static initialisers at program load, in no fixed order between
// units; the registry is made by whichever registration comes first.
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Node.h"

namespace ruvo {

class GameActorBase;

/// One registry record: a class name and the function that makes a new autoreleased actor of
/// that class (null when it cannot). Made once per class and never freed.
struct GameActorInfo
{
    using CreateFunction = GameActorBase* (*)();

    GameActorInfo(std::string className, CreateFunction createFunction)
        : m_strClassName(std::move(className)), m_pCreateFunction(createFunction)
    {
    }

    std::string m_strClassName;
    CreateFunction m_pCreateFunction = nullptr;
};

class GameActorBase : public engine::Node
{
public:
    /// The actor registry by class name; null until the first registration.
    static std::map<std::string, GameActorInfo*>* g_pMapGameActorInfo;

    /// Stores `info` under its class name unless that name is stored already (then nothing
    /// changes). Makes the registry first, also for a null `info`. False only for a null `info`.
    static bool RegsiterGameActorInfo(GameActorInfo* info);
    /// A new autoreleased actor of the registered class `name`, named `name` as a node (its
    /// class-name field stays empty); null when `name` is not registered or its maker fails.
    static GameActorBase* createGameActorBase(const std::string& name);

    virtual void setClassName(const std::string& className);
    virtual std::string getClassName() const;
    virtual bool getIsCanRemove() const;
    /// Marks dead and will-die as well, whatever the value.
    virtual void setIsCanRemove(const bool& canRemove);
    virtual bool getIsDead() const;
    /// True also marks will-die; false leaves will-die as it is.
    virtual void setIsDead(const bool& dead);
    virtual bool getIsWillDead() const;
    virtual void setIsWillDead(const bool& willDie);

    /// The actor's place in the order actors first joined a run's books (0: not yet), given once
    /// by `arrive`. Sets of actors are walked in this order, which is the same in every run of the
    /// same play; their addresses are not.
    std::uint64_t getArrival() const { return m_nArrival; }
    /// Numbers the actor on its first arrival; later ones keep that number. Game thread only.
    void arrive();
    /// Forgets the number, so that the next arrival numbers the actor as a new one: for an actor
    /// that comes back from a pool in place of a new one. Only while no set holds it.
    void forgetArrival() { m_nArrival = 0; }

private:
    std::uint64_t m_nArrival = 0;
    bool m_bIsCanRemove = false;
    bool m_bIsDead = false;
    bool m_bIsWillDead = false;
    std::string m_strClassName;
};

/// Orders actors by arrival: for `std::set<Actor*, ArrivalOrder>` of actors that have arrived.
struct ArrivalOrder
{
    bool operator()(const GameActorBase* a, const GameActorBase* b) const
    {
        return a->getArrival() < b->getArrival();
    }
};

} // namespace ruvo
