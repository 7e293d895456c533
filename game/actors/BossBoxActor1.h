#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 2. Its skill is the dash: after every "cd" seconds idle the boss sweeps to a random
/// screen edge and back, twice, spending "param1" seconds on each leg and waiting one leg at the centre.
class BossBoxActor1 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;
};
