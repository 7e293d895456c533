/*
 * Keeps a record of the boss skills in use and passes their effects on to the vehicle and the buff
 * layer. createBuff and removeBuff work as a pair: one marks the entry active and applies the
 * effect, the other clears the mark and restores the vehicle. The hero and the buff layer are
 * looked up at each use, so nothing here holds a pointer to them.
 */
#include "game/actors/BossBuffManager.h"

#include "framework/tools/Singleton.h"
#include "game/actors/HeroActor.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/GamePlayLayer.h"
#include "game/play/UIGameBuff.h"

namespace {

HeroActor* currentHero()
{
    return ruvo::Singleton<GameActorManager>::getIntance()->getHeroActor();
}

UIGameBuff* buffLayerOf(GameLevelBuilder* levelBuilder)
{
    if (levelBuilder == nullptr) {
        return nullptr;
    }
    GamePlayLayer* playLayer = levelBuilder->getGamePlayLayer();
    return playLayer != nullptr ? playLayer->getUIGameBuff() : nullptr;
}

} // namespace

BossBuffManager::BossBuffManager(GameLevelBuilder* levelBuilder) : m_pLevelBuilder(levelBuilder) {}

BuffInfo& BossBuffManager::entryOf(BossBuffType type)
{
    // A std::map keeps references to its elements valid when others are inserted, so the returned
    // reference can be used after further entries are made.
    auto found = m_mapBuffs.find(type);
    if (found == m_mapBuffs.end()) {
        BuffInfo fresh;
        fresh.type = type;
        found = m_mapBuffs.emplace(type, fresh).first;
    }
    return found->second;
}

void BossBuffManager::createBuff(BossBuffType type, float seconds)
{
    BuffInfo& entry = entryOf(type);
    entry.type = type;
    entry.active = true;
    if (type == BossBuffBig) {
        if (HeroActor* hero = currentHero()) {
            hero->setChangleBig(true);
        }
    }
    if (UIGameBuff* buffLayer = buffLayerOf(m_pLevelBuilder)) {
        // The cast drops the fraction: 5.2 seconds are shown as 5.
        buffLayer->setBossBuff(type, static_cast<int>(seconds));
    }
}

bool BossBuffManager::getIsBuff(BossBuffType type)
{
    return entryOf(type).active;
}

void BossBuffManager::upBuff(BossBuffType type, float fraction)
{
    entryOf(type).progress = fraction < 1.0f ? fraction : 1.0f;
}

void BossBuffManager::removeBuff(BossBuffType type)
{
    // The mark is cleared before the hero is looked up, so the skill ends in the records even when
    // there is no vehicle to restore.
    entryOf(type).active = false;
    HeroActor* hero = currentHero();
    if (hero == nullptr) {
        return;
    }
    if (type == BossBuffBig) {
        hero->setChangleBig(false);
    } else if (type == BossBuffSlow) {
        hero->setSpeedScale(1.0f);
    }
}

void BossBuffManager::removeAllBuff()
{
    // removeBuff looks up a type that is already in the map, so the map does not grow during this
    // loop.
    for (const auto& entry : m_mapBuffs) {
        removeBuff(static_cast<BossBuffType>(entry.first));
    }
    if (UIGameBuff* buffLayer = buffLayerOf(m_pLevelBuilder)) {
        buffLayer->hideBossBuff();
    }
}

const BuffInfo* BossBuffManager::getBuffInfo(BossBuffType type) const
{
    // Uses find rather than entryOf, so asking about a type does not create its entry.
    const auto found = m_mapBuffs.find(type);
    return found != m_mapBuffs.end() ? &found->second : nullptr;
}
