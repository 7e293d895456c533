#pragma once
#include "game/actors/BossBoxActor.h"

class SatelliteBoxActor;

/// The boss of enemy id 6. Its skill: after every "cd" seconds idle, for "param1" + "param2"
/// seconds, two satellites leave the boss and stamp down the left and right columns of the
/// screen; a satellite that comes down on the vehicle hurts it as a boss would.
class BossBoxActor5 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    void upAISkill(float dt) override;
    /// Makes the satellites on first use and starts their 9.7 s run from the boss, unless the
    /// previous run of either has not ended.
    virtual void createBall();

    SatelliteBoxActor* getLeftSatellite() const { return m_pLeftSatellite; }
    SatelliteBoxActor* getRightSatellite() const { return m_pRightSatellite; }

    /// The tag of a satellite's run.
    static constexpr int kSatelliteRunTag = 100;

private:
    SatelliteBoxActor* createSatellite(bool clockwise);
    void runSatellite(SatelliteBoxActor* satellite, float columnX);

    SatelliteBoxActor* m_pLeftSatellite = nullptr;
    SatelliteBoxActor* m_pRightSatellite = nullptr;
};
