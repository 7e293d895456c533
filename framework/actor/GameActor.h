#pragma once
// The actor every game actor derives from: a per-frame hook driven by the actor manager and
// removal from the scene. Subclasses override `init`, `upActor` and `removeActorSelf`, calling
// the base first, and put their own virtual operations after these.
//
// Usage:
//     ruvo::GameActor* actor = ruvo::GameActor::create("BossBoxActor3");   // by registered name
#include <string>

#include "framework/actor/GameActorBase.h"

namespace ruvo {

class GameActor : public GameActorBase
{
public:
    /// The record of the "GameActor" class itself, registered at program load.
    static GameActorInfo* g_pGameActorInfo;
    /// The maker of the "GameActor" record: a new autoreleased actor, or null when `init` fails.
    static GameActorBase* newIntance();
    /// `createGameActorBase("GameActor")`.
    static GameActor* create();
    /// `createGameActorBase(name)`; null also when that class is not a GameActor.
    static GameActor* create(const std::string& name);

    /// The node's `init`; on success the self actor becomes this actor.
    bool init() override;
    /// Null until `init` succeeded.
    GameActor* getSelfActor() const { return m_pSelfActor; }

    /// Removes the actor from its parent with cleanup: its actions and timers stop, and its
    /// finish callback runs unless it is game-paused.
    virtual void removeActorSelf();
    /// The per-frame hook; does nothing here.
    virtual void upActor(float dt);

private:
    GameActor* m_pSelfActor = nullptr;
};

} // namespace ruvo
