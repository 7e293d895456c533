#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 5. Its skill is the big vehicle: for "param2" seconds after every "cd" seconds idle
/// the vehicle is enlarged.
class BossBoxActor4 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;
};
