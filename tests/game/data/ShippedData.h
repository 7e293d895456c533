#pragma once
// The game data loaded once per test program from the shipped assets (VELMORA_ASSETS).
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"

#include <string>

namespace velmora_test {

/// The process-wide game data, its tables read from the shipped files on first use.
inline GameData& shippedGameData()
{
    static const bool loaded = [] {
        ruvo::Singleton<GameData>::getIntance()->initWithAsyn(nullptr, nullptr);
        return true;
    }();
    (void)loaded;
    return *ruvo::Singleton<GameData>::getIntance();
}

} // namespace velmora_test
