#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 1. Its skill is the shield: for "param1" seconds after every "cd" seconds idle the
/// boss shows a barrier and ignores hits.
class BossBoxActor0 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;
    /// Shows or hides the barrier picture, made on first use on the actor node.
    virtual void showProtected(bool on);

private:
    engine::Sprite* m_pProtectedSprite = nullptr;
};
