#pragma once
#include "game/data/CommonData.h"

/// The values of the player's vehicle, copied by value into the `HeroActor` that drives with them.
/// Lives are whole hits survived; the size factor is informative only (no rule reads it).
class HeroActorData
{
public:
    float getRangle() const { return m_fRangle; }
    void setRangle(float rangle) { m_fRangle = rangle; }
    float getBaseRangle() const { return m_fBaseRangle; }
    /// Sets the current and the creation size factor.
    void initRangle(float rangle);

    int getLife() const { return m_nLife; }
    /// Stores as given, without the clamp of `addLife`.
    void setLife(int life) { m_nLife = life; }
    /// Adds `n` (negative for a hit) and keeps the result within 0 ... maxLife.
    void addLife(int n);
    int getBaseLife() const { return m_nBaseLife; }
    int getMaxLife() const { return m_nMaxLife; }
    /// Lives now and at creation (restored by a relive) := `life`; upper bound := `max`.
    void initLife(int life, int max);

    /// Driving speed, design pixels per second.
    float getMoveV() const { return m_fMoveV; }
    void setMoveV(float moveV) { m_fMoveV = moveV; }
    /// Damage of one bullet hit.
    float getAtkNum() const { return m_fAtkNum; }
    void setAtkNum(const float& atkNum) { m_fAtkNum = atkNum; }
    /// The vehicle's CarList row and picture number.
    int getCarID() const { return m_nCarID; }
    void setCarID(const int& carID) { m_nCarID = carID; }

private:
    float m_fRangle = 0.0f;
    float m_fBaseRangle = 0.0f;
    int m_nLife = 0;
    int m_nBaseLife = 0;
    int m_nMaxLife = 0;
    float m_fMoveV = CommonData::m_fHeroMoveV;
    float m_fAtkNum = 0.0f;
    int m_nCarID = 0;
};
