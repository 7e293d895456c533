#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 7 and up. Its skill is the slow vehicle: for "param2" seconds after every "cd"
/// seconds idle the vehicle moves at "param1" of its speed.
class BossBoxActor6 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;
};
