/*
 * Registers GameActor under its own name at load and makes actors by name through the base
 * registry, narrowing the result to GameActor.
 */
#include "framework/actor/GameActor.h"

namespace ruvo {

GameActorInfo* GameActor::g_pGameActorInfo = new GameActorInfo("GameActor", &GameActor::newIntance);

namespace {

// The initialiser exists for its side effect. It must stay below g_pGameActorInfo: within one unit
// these run in order of definition, and an earlier call would register null.
[[maybe_unused]] const bool g_bGameActorRegistered = GameActorBase::RegsiterGameActorInfo(GameActor::g_pGameActorInfo);

} // namespace

GameActorBase* GameActor::newIntance()
{
    return engine::make<GameActor>();
}

GameActor* GameActor::create()
{
    return create("GameActor");
}

GameActor* GameActor::create(const std::string& name)
{
    return dynamic_cast<GameActor*>(createGameActorBase(name));
}

bool GameActor::init()
{
    const bool initialised = GameActorBase::init();
    if (initialised) {
        m_pSelfActor = this;
    }
    return initialised;
}

void GameActor::removeActorSelf()
{
    removeFromParentAndCleanup(true);
}

void GameActor::upActor(float /*dt*/)
{
}

} // namespace ruvo
