#pragma once

/// The game's compiled-in tuning constants, read everywhere as `CommonData::` members.
/// Units: design-resolution pixels (1536 x 2048), seconds, counts; chances are 0 to 1.
/// The numbers that designers change often live in the tables under Text/ instead (GameData).
class CommonData {
public:
    // [SECTION] Physics and movement
    static constexpr float m_fGravity = -50.0f;        ///< world gravity, metres per second squared
    static constexpr float m_fHeroMoveV = 1600.0f;     ///< how fast the vehicle follows the finger
    static constexpr float m_fProtectedTime = 5.0f;    ///< protection after a survived hit
    static constexpr float m_fBulletSpeed = 3600.0f;   ///< crosses the screen in about half a second
    static constexpr float m_fBulletMoveXTime = 0.03f; ///< sideways spread of a volley
    static constexpr float m_fBulletDis = 20.0f;       ///< spacing of bullets side by side
    static constexpr float m_fBoxInitMoveV = 1000.0f;  ///< a ball's roll-in from the screen edge
    static constexpr float m_fInitVelocityX = 200.0f;  ///< a new ball drifts inward at this speed
    static constexpr float m_fInitVelocityY = 1000.0f;
    static constexpr float m_fSpliceMoveTime = 0.1f;   ///< how long split halves shoot outward
    static constexpr float m_fMoveInitRangles[2] = {0.2f, 0.5f};        ///< entry move, of the width
    static constexpr float m_fInitAngularVelocityY[2] = {0.52f, 1.04f}; ///< spin, radians per second
    static constexpr float m_fInitHeight[2] = {0.3f, 0.7f};             ///< spawn height factor range

    // [SECTION] Firing
    static constexpr int m_nFireMax = 20;        ///< volleys per second; more bullets widen a volley
    static constexpr int m_nBaseFireSpeed = 4;   ///< bullets per second before any upgrade

    // [SECTION] Difficulty of a general stage (multiples of the run's damage per second)
    static constexpr int m_nMaxEnemyActive = 5;
    static constexpr float m_fDpsRate = 1.2f;        ///< life alive at once, at degree 1
    static constexpr float m_fTotalNumParm = 0.1f;   ///< extra life alive per degree step
    static constexpr int m_nInitLowDpsBallCount = 3; ///< a run opens with this many weak balls
    static constexpr float m_fInitDpsRate = 0.3f;
    static constexpr float m_fNormalDpsRate = 1.5f;
    static constexpr float m_fHardDpsRate = 3.0f;
    static constexpr int m_nEnemyRates[3] = {30, 55, 15}; ///< small, middle, big
    static constexpr float m_fEnemyInterval = 2.0f;
    static constexpr float m_fEnemyPeriod = 1.0f;

    // [SECTION] Bosses
    static constexpr float m_fBossEneymParm = 0.5f;          ///< boss balls grow with each program
    static constexpr float m_fBossCommonUseSkillTime = 5.0f; ///< breather before a new program
    static constexpr int m_nBossCreateEnemyMaxNum = 10;

    // [SECTION] Coins and rewards
    static constexpr float m_fCoinsCountRate = 0.041f;        ///< coins per point of ball life
    static constexpr float m_fCoinsCountRateEndless = 0.021f; ///< endless runs are longer
    static constexpr float m_fCoinsBaojiRate = 0.1f;          ///< chance of a double coin burst
    static constexpr float m_fCoinsExtraRate = 2.0f;
    static constexpr float m_fCoinMoveV = 300.0f;
    static constexpr float m_fCoinStayTime = 0.5f;
    static constexpr float m_fOfflineTimeCountMax = 360.0f; ///< six hours of offline income at most
    static constexpr float m_fOfflineCoinsBase = 2.0f;
    static constexpr int m_nLevelCompleteRewardDiamond = 5;

    // [SECTION] Drawing order in the play layer
    static constexpr int m_nEnemyBoxZOber = 100;
    static constexpr int m_nBossBoxZOber = 200;
    static constexpr int m_nHeroCarZOber = 50;
    static constexpr int m_nBulletZOber = 10;
    static constexpr int m_nPropZOber = 60;

    // [SECTION] Developer switches
    static constexpr bool m_bIsDebugGiveAllCar = false;
    static constexpr bool m_bIsDebugGiveAllScene = false;
    static constexpr bool m_bIsDebug = false;
};
