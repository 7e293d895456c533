#pragma once
// A set of a run's actors that is walked in arrival order (the order they first joined a run's
// books: the same in every run of the same play, as a replayed session needs; their addresses are
// not) and asked about by pointer alone.
//
// Membership never reads the actor, so asking about one that is gone (a boss's other half) is
// safe. An actor is numbered (`GameActorBase::arrive`) when it is put in. Game thread only.
#include "framework/actor/GameActorBase.h"

#include <set>

template <class Actor> class ActorBook
{
  public:
    using Ordered = std::set<Actor*, ruvo::ArrivalOrder>;
    using iterator = typename Ordered::iterator;
    using const_iterator = typename Ordered::const_iterator;

    /// Null stays out.
    void insert(Actor* actor)
    {
        if (actor != nullptr && m_members.insert(actor).second) {
            actor->arrive();
            m_ordered.insert(actor);
        }
    }
    void insert(const ActorBook& other)
    {
        for (Actor* actor : other) {
            insert(actor);
        }
    }
    iterator erase(iterator at)
    {
        m_members.erase(*at);
        return m_ordered.erase(at);
    }
    std::size_t count(const void* actor) const { return m_members.count(actor); }
    std::size_t size() const { return m_ordered.size(); }
    bool empty() const { return m_ordered.empty(); }
    void clear()
    {
        m_ordered.clear();
        m_members.clear();
    }
    iterator begin() { return m_ordered.begin(); }
    iterator end() { return m_ordered.end(); }
    const_iterator begin() const { return m_ordered.begin(); }
    const_iterator end() const { return m_ordered.end(); }

  private:
    Ordered m_ordered;
    std::set<const void*> m_members;
};
