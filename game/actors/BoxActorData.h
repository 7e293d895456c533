#pragma once
#include "engine/base/Geometry.h"
#include "game/actors/PropActorData.h"

/// The making record of a numbered ball, copied into every ball and boss (a boss keeps its boss
/// id in `enemyID`). Speeds are design units per second, positions design units, spin radians per
/// second. The level builder, the bosses and a splitting ball fill it.
class BoxActorData
{
public:
    /// Sets both the current and the made-with size class.
    void initRangle(int rangle)
    {
        m_nRangle = rangle;
        m_nMaxRangle = rangle;
    }
    /// Sets both the remaining and the made-with life.
    void initLife(float life)
    {
        m_fLife = life;
        m_fMaxLife = life;
    }

    /// 0 an ordinary ball of the level builder, 1 to 4 a special ball (bomb, ice, fire, score),
    /// 5 an ordinary ball thrown out by a boss; a boss's own id for a boss.
    void setEnemyID(int id) { m_nEnemyID = id; }
    const int& getEnemyID() const { return m_nEnemyID; }
    /// Current size class, 0 the smallest.
    void setRangle(int rangle) { m_nRangle = rangle; }
    const int& getRangle() const { return m_nRangle; }
    void setLife(float life) { m_fLife = life; }
    const float& getLife() const { return m_fLife; }
    /// The size class the ball was made with; split halves get one less.
    void setMaxRangle(int rangle) { m_nMaxRangle = rangle; }
    const int& getMaxRangle() const { return m_nMaxRangle; }
    /// The life the ball was made with; its coins and its split follow it.
    void setMaxLife(float life) { m_fMaxLife = life; }
    const float& getMaxLife() const { return m_fMaxLife; }
    void setIsBossCreate(bool bossMade) { m_bIsBossCreate = bossMade; }
    const bool& getIsBossCreate() const { return m_bIsBossCreate; }
    void setIsBoss(bool isBoss) { m_bIsBoss = isBoss; }
    const bool& getIsBoss() const { return m_bIsBoss; }
    void setAngleV(float spin) { m_fAngleV = spin; }
    const float& getAngleV() const { return m_fAngleV; }
    /// Its sign also picks the side the ball rolls in from.
    void setMoveXV(float speed) { m_fMoveXV = speed; }
    const float& getMoveXV() const { return m_fMoveXV; }
    void setMoveYV(float speed) { m_fMoveYV = speed; }
    const float& getMoveYV() const { return m_fMoveYV; }
    /// The x at which the straight move ends; negative for no straight move.
    void setMoveInitDest(float x) { m_fMoveInitDest = x; }
    const float& getMoveInitDest() const { return m_fMoveInitDest; }
    void setPlaceInitPoint(const engine::Vec2& point) { m_cPlaceInitPoint = point; }
    const engine::Vec2& getPlaceInitPoint() const { return m_cPlaceInitPoint; }
    /// Hits on a bounce ball score by the bounce-ball table.
    void setIsBounce(bool bounce) { m_bIsBounce = bounce; }
    const bool& getIsBounce() const { return m_bIsBounce; }
    /// A half of a split ball: it starts by shooting outward.
    void setIsSplit(bool split) { m_bIsSplit = split; }
    const bool& getIsSplit() const { return m_bIsSplit; }
    /// What the death of the ball's smallest piece hands to `GamePlayLayer::propHandle`: a special
    /// ball's effect (bomb, ice, mad, coin double) when a boss threw it out, else 0.
    int getDeathPropType() const
    {
        // By the special ball's id, 1 to 4.
        static constexpr int kPropOf[5] = {0, PropType::kBomb, PropType::kIce, PropType::kMad, PropType::kCoinDouble};
        return m_bIsBossCreate && m_nEnemyID >= 1 && m_nEnemyID <= 4 ? kPropOf[m_nEnemyID] : 0;
    }
    /// Carried with the record from the bounce-ball table; no rule of the ball reads it.
    void setBounceTimes(float times) { m_fBounceTimes = times; }
    const float& getBounceTimes() const { return m_fBounceTimes; }

private:
    int m_nEnemyID = 0;
    int m_nRangle = 0;
    float m_fLife = 0.0f;
    int m_nMaxRangle = 0;
    float m_fMaxLife = 0.0f;
    bool m_bIsBossCreate = false;
    bool m_bIsBoss = false;
    float m_fAngleV = 0.0f;
    float m_fMoveXV = 0.0f;
    float m_fMoveYV = 0.0f;
    float m_fMoveInitDest = -1.0f;
    engine::Vec2 m_cPlaceInitPoint{0.0f, 0.0f};
    bool m_bIsBounce = false;
    bool m_bIsSplit = false;
    float m_fBounceTimes = 0.0f;
};
