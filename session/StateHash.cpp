/*
 * Writes the live state of the game as text and folds that text into a 64-bit number, so that two
 * runs can be compared by one short value. The text is gathered afresh on each call from the
 * progress and run singletons, the UI screens and the director's scenes. Because the hash is taken
 * over exactly this text, a differing hash can be traced by comparing the texts. Any change to
 * wording, field order or rounding here therefore changes the hashes too.
 */
#include "session/StateHash.h"

#include "engine/scene/Director.h"
#include "framework/actor/GameActor.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/scene/UIScreen.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/CoinActor.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/actors/SatelliteBoxActor.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace session {
namespace {

// Rounds to a whole number of hundredths, so the text carries integers and no float formatting:
// 1.239 becomes 124. Differences too small to change that integer do not reach the hash.
long hundredths(float value)
{
    return std::lround(static_cast<double>(value) * 100.0);
}

/// The life an actor shows, for the kinds that have one.
std::string lifeOf(const ruvo::GameActor& actor)
{
    if (const auto* ball = dynamic_cast<const BoxActor*>(&actor)) {
        return std::to_string(hundredths(ball->getBoxActorData().getLife()));
    }
    if (const auto* boss = dynamic_cast<const BossBoxActor*>(&actor)) {
        return std::to_string(hundredths(boss->getBoxActorData().getLife()));
    }
    // The hero's life is written as its getter gives it, without the scaling to hundredths that
    // balls and bosses get.
    if (auto* hero = dynamic_cast<HeroActor*>(const_cast<ruvo::GameActor*>(&actor))) {
        return std::to_string(hero->getActorData()->getLife());
    }
    // The dash keeps the field in place for kinds without a life.
    return "-";
}

// Walks depth first in child order, so reordering children changes the text even if no actor
// moved.
void describeActors(engine::Node* node, std::ostream& out)
{
    for (engine::Node* child : node->getChildren()) {
        if (auto* actor = dynamic_cast<ruvo::GameActor*>(child)) {
            // An actor waiting for removal gets no line, but the recursion below stands outside
            // this test and still visits its children.
            if (!actor->getIsCanRemove()) {
                // In the picture's parent's space: a screen shake moves the layers, not the actors.
                const engine::Node* place = actorPlace(*actor);
                out << "actor " << classNameOf(typeid(*actor)) << ' ' << hundredths(place->getPositionX())
                    << ' ' << hundredths(place->getPositionY()) << ' ' << lifeOf(*actor)
                    << (actor->getIsDead() ? " dead" : "") << '\n';
            }
        }
        describeActors(child, out);
    }
}

/// From the getters: serialising the progress would stamp its last-login time.
void describeProgress(std::ostream& out)
{
    UserData& progress = *ruvo::Singleton<UserData>::getIntance();
    out << "levels " << progress.getFireSpeedLevel() << ' ' << progress.getFirePowerLevel() << ' '
        << progress.getCoinLevel() << ' ' << progress.getOfflineCoinLevel() << '\n';
    out << "balances " << progress.getCurrentCoin() << ' ' << progress.getCurrentDiamond() << " scores "
        << progress.getScore() << ' ' << progress.getHeightScore() << '\n';
    out << "stages " << progress.getCurrentGeneralStage() << ' ' << progress.getCurrentEndlessStage()
        << " map " << progress.getCurrentSelectSceneID() << " vehicle " << progress.getCurrentSelectCarID()
        << " language " << progress.getSelectLanagerName() << '\n';
    out << "daily " << progress.getCurrentDaily() << ' ' << progress.getLastDaily().m_nMonth << ','
        << progress.getLastDaily().m_nDay << " switches " << progress.getIsPlayMusic()
        << progress.getIsPlaySound() << " offline " << progress.getOffineTime() << " owned";
    for (const int vehicle : progress.getHaveCars()) {
        out << ' ' << vehicle;
    }
    out << '\n';
}

// Written without asking whether a run is in progress, so this line is always part of the text.
void describeRun(std::ostream& out)
{
    GamePlayData& run = *ruvo::Singleton<GamePlayData>::getIntance();
    out << "run mode " << run.getCurrentMode() << " stage " << run.getCurrentStage() << " endless "
        << run.getCurrentEndlessStage() << " score " << run.getCurrentScore() << " coins "
        << run.getCurrentCoins() << " revive-price " << run.getBuyRelivePrice() << " video-revive "
        << run.getHavaUsePlayVedioRevival() << '\n';
}

void describeScreens(std::ostream& out)
{
    out << "screens";
    for (ruvo::UIScreen* screen : screensOnStack()) {
        out << ' ' << classNameOf(typeid(*screen));
    }
    out << '\n';
}

} // namespace

// Never null: a kind not listed here, or one whose picture is null, is placed by its own node.
engine::Node* actorPlace(ruvo::GameActor& actor)
{
    engine::Node* picture = nullptr;
    if (auto* ball = dynamic_cast<BoxActor*>(&actor)) {
        picture = ball->getSpriteNode();
    } else if (auto* boss = dynamic_cast<BossBoxActor*>(&actor)) {
        picture = boss->getSpriteNode();
    } else if (auto* satellite = dynamic_cast<SatelliteBoxActor*>(&actor)) {
        picture = satellite->getSpriteNode();
    } else if (auto* coin = dynamic_cast<CoinActor*>(&actor)) {
        picture = coin->getSpriteNode();
    } else if (auto* prop = dynamic_cast<PropActor*>(&actor)) {
        picture = prop->getSpriteNode();
    } else if (auto* bullet = dynamic_cast<BulletBase*>(&actor)) {
        picture = bullet->getBulletPicture();
    }
    return picture != nullptr ? picture : &actor;
}

// Looks only at the direct children of each scene; the pointers are borrowed from the scene tree
// and not owned by the caller.
std::vector<ruvo::UIScreen*> screensOnStack()
{
    std::vector<ruvo::UIScreen*> screens;
    for (ruvo::UIScene* scene : ruvo::UIManager::getIntance()->getSceneStack()) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<ruvo::UIScreen*>(child)) {
                screens.push_back(screen);
            }
        }
    }
    return screens;
}

std::string classNameOf(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails, the raw type name is used instead.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string describeGameState()
{
    std::ostringstream out;
    describeProgress(out);
    describeRun(out);
    describeScreens(out);
    for (engine::Scene* scene : engine::Director::instance().getSceneStack()) {
        describeActors(scene, out);
    }
    return out.str();
}

std::uint64_t gameStateHash()
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : describeGameState()) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // flip the upper bits of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        // The product wraps modulo 2^64, which is well defined for unsigned numbers.
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hashText(std::uint64_t hash)
{
    // Sixteen hex digits and the closing null; zero padding keeps the width fixed, so 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace session
