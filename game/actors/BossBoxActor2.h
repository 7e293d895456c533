#pragma once
#include "game/actors/BossBoxActor.h"

/// The boss of enemy id 3, which splits in two. The whole boss (split flag clear) does not die at
/// its first death: it turns invisible and inert, refills its life and makes two halves (kind-2
/// bosses with the split flag set) that slide apart in "SplitMove" and then go on as any boss.
/// Both halves share the whole boss's life record, so every hit on either lowers the same life;
/// when it is empty both halves die. The whole boss keeps throwing waves from its halves and,
/// once neither is left, books the kill, bombs every ball and ends the boss stage. It has no
/// timed skill.
class BossBoxActor2 : public BossBoxActor
{
public:
    static ruvo::GameActorInfo* g_pGameActorInfo;
    /// A new autoreleased boss of this kind, or null when `init` fails.
    static ruvo::GameActorBase* newIntance();

    ~BossBoxActor2() override;

    /// The base's boss, plus the "SplitMove" state that a half starts in.
    bool initBody(engine::Node* parent, std::shared_ptr<b2World> world, BoxActorData data) override;
    /// As the base's hit, but on the shared life when there is one.
    void attacted(engine::Vec2 point) override;
    /// The whole boss runs the ball program; a half only watches the shared life.
    void upFreeMove(ruvo::State* state, float dt) override;
    /// The whole boss splits; a half explodes and is removable at once.
    void beginDead(ruvo::State* state) override;
    void upDead(ruvo::State* state, float dt) override;
    void endDead(ruvo::State* state) override;
    /// Throws from the whole boss, or after the split from one of the live halves at random.
    void createBossEnemy() override;
    void upAISkill(float dt) override;

    virtual void setIsLeft(bool isLeft);
    /// The life record both halves read and write; it belongs to the whole boss, which outlives
    /// both halves.
    virtual void setShareBossBoxActor(BoxActorData* shared);
    virtual void beginSplitMove(ruvo::State* state);
    /// Slides the half toward its quarter of the screen, then queues "InitMove".
    virtual void upSplitMove(ruvo::State* state, float dt);
    virtual void endSplitMove(ruvo::State* state);

    bool getIsLeft() const { return m_bIsLeft; }
    BossBoxActor2* getLeftBoss() const { return m_pLeftBoss; }
    BossBoxActor2* getRightBoss() const { return m_pRightBoss; }

private:
    /// Makes one half where the whole boss died.
    BossBoxActor2* createHalf(bool isLeft);
    /// A half that is still in the actor manager's boss set.
    bool isLiveBoss(BossBoxActor2* half) const;
    void splitWholeBoss();

    bool m_bIsLeft = false;
    float m_fSplitSpeed = 1000.0f; ///< design units per second
    BossBoxActor2* m_pLeftBoss = nullptr;
    BossBoxActor2* m_pRightBoss = nullptr;
    BoxActorData* m_pShareBoxActorData = nullptr;
};
