#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 4. Its skill is the shrink: for "param2" seconds after every "cd" seconds idle the
/// boss scales to "param1" and its disc shrinks to a twentieth.
class BossBoxActor3 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;

private:
    float m_fSaveScale = 1.0f;
};
