#pragma once
// A set of a run's actors that is walked in arrival order (the order they first joined a run's
// books: the same in every run of the same play, as a replayed session needs; their addresses are
// not) and asked about by pointer alone.
//
// Membership never reads the actor, so asking about one that is gone (a boss's other half) is
// safe. An actor is numbered (`GameActorBase::arrive`) when it is put in. Game thread only.
//
// The entries of actors that leave are kept for the next ones, so a book that stays about as
// full allocates nothing.
#include "framework/actor/GameActorBase.h"

#include <iterator>
#include <set>
#include <vector>

template <class Actor> class ActorBook
{
  public:
    using Ordered = std::set<Actor*, ruvo::ArrivalOrder>;
    using iterator = typename Ordered::iterator;
    using const_iterator = typename Ordered::const_iterator;

    /// Null stays out.
    void insert(Actor* actor)
    {
        if (actor == nullptr || m_members.count(actor) != 0) {
            return;
        }
        insertInto(m_members, m_spareMembers, static_cast<const void*>(actor));
        actor->arrive();
        insertInto(m_ordered, m_spareOrdered, actor);
    }
    void insert(const ActorBook& other)
    {
        for (Actor* actor : other) {
            insert(actor);
        }
    }
    iterator erase(iterator at)
    {
        m_spareMembers.push_back(m_members.extract(*at));
        const iterator next = std::next(at);
        m_spareOrdered.push_back(m_ordered.extract(at));
        return next;
    }
    std::size_t count(const void* actor) const { return m_members.count(actor); }
    std::size_t size() const { return m_ordered.size(); }
    bool empty() const { return m_ordered.empty(); }
    void clear()
    {
        while (!m_ordered.empty()) {
            erase(m_ordered.begin());
        }
    }
    iterator begin() { return m_ordered.begin(); }
    iterator end() { return m_ordered.end(); }
    const_iterator begin() const { return m_ordered.begin(); }
    const_iterator end() const { return m_ordered.end(); }

  private:
    using Members = std::set<const void*>;

    template <class Set, class Value>
    static void insertInto(Set& set, std::vector<typename Set::node_type>& spare, Value value)
    {
        if (spare.empty()) {
            set.insert(value);
            return;
        }
        typename Set::node_type entry = std::move(spare.back());
        spare.pop_back();
        entry.value() = value;
        set.insert(std::move(entry));
    }

    Ordered m_ordered;
    Members m_members;
    std::vector<typename Ordered::node_type> m_spareOrdered;
    std::vector<typename Members::node_type> m_spareMembers;
};
