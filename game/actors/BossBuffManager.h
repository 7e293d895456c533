#pragma once
#include "game/actors/BossBuffType.h"

#include <map>

class GameLevelBuilder;

/// One boss skill that was ever touched in a run.
struct BuffInfo
{
    int type = 0;
    float progress = 0.0f; ///< 0 … 1 of the current use
    bool active = false;
};

/// The boss skills in force during a run. One manager, owned by the run's level builder, serves
/// every boss of the run, so its entries outlive each boss (inactive once that boss is dead).
/// Entries are made on first use. Game thread only.
class BossBuffManager
{
public:
    /// The builder is not owned; it may be null (then nothing is shown on the buff layer).
    explicit BossBuffManager(GameLevelBuilder* levelBuilder);

    /// Marks the skill active and shows it on the buff layer for `seconds` (whole seconds).
    /// The big-vehicle skill enlarges the vehicle.
    void createBuff(BossBuffType type, float seconds);
    bool getIsBuff(BossBuffType type);
    /// Stores the progress of the current use, at most 1.
    void upBuff(BossBuffType type, float fraction);
    /// Marks the skill inactive; the big-vehicle and slow-vehicle skills restore the vehicle.
    void removeBuff(BossBuffType type);
    /// Removes every entry in type order and hides the boss indicator (a boss has died).
    void removeAllBuff();

    /// The entry of a type, or null when it was never touched.
    const BuffInfo* getBuffInfo(BossBuffType type) const;

private:
    BuffInfo& entryOf(BossBuffType type);

    GameLevelBuilder* m_pLevelBuilder = nullptr;
    std::map<int, BuffInfo> m_mapBuffs;
};
