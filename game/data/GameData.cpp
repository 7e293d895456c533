/*
 * Loads the tables through the configuration cache, applies the number limits to them, and keeps
 * plain pointers for the getters. initConfig does the whole load, either called directly or run by
 * initWithAsyn on a worker thread; the callbacks must be set before it starts, because they are
 * called along the way. Language texts take a separate path and may be replaced later.
 */
#include "game/data/GameData.h"

#include "engine/host/Console.h"
#include "framework/config/TxtReader.h"
#include "game/data/JsonText.h"
#include "game/data/LanguageTexts.h"
#include "game/data/TableLimits.h"

#include <thread>

namespace {

constexpr ruvo::Config::CONFIG_TYPE kSeparatedText = ruvo::Config::CONFIG_TYPE_OTHER;

} // namespace

void GameData::initWithAsyn(std::function<void(bool)> complete, std::function<void(int)> progress)
{
    setLoadProgress(std::move(progress));
    setLoadCompent(std::move(complete));
    std::thread loader(&GameData::initConfig, this);
    // Joining at once makes the caller wait, so it reads no table pointer while the worker is
    // still writing it, and clearing the callbacks below cannot race with their use.
    loader.join();
    // The load is over: forget the callbacks, whose owner (the loading scene) may go away first.
    m_funcLoadProgress = nullptr;
    m_funcLoadComplete = nullptr;
}

void GameData::setLoadProgress(std::function<void(int)> progress)
{
    m_funcLoadProgress = std::move(progress);
}

void GameData::setLoadCompent(std::function<void(bool)> complete)
{
    m_funcLoadComplete = std::move(complete);
}

ruvo::ConfigFile* GameData::loadTable(const char* path, int progressAfter)
{
    ruvo::ConfigFile* table = m_cConfig.getConfigFile(path, kSeparatedText, ",");
    if (table != nullptr) {
        // Limits are applied before the pointer is handed out, so the getters give tables whose
        // listed columns are already in range.
        TableLimits::enforce(path, *table);
    }
    if (progressAfter > 0 && m_funcLoadProgress) {
        m_funcLoadProgress(progressAfter);
    }
    return table;
}

void GameData::initConfig()
{
    m_pFireSpeed = loadTable("Text/FireSpeed.txt", 10);
    m_pFirePower = loadTable("Text/FirePower.txt", 20);
    m_pCoinUpgrade = loadTable("Text/CoinsUpgrade.txt", 30);
    m_pOfflineCoin = loadTable("Text/OfflineCoins.txt", 40);
    m_pEndlessStage = loadTable("Text/LeveStage.txt", 50);
    m_pGeneralStage = loadTable("Text/StageList.txt", 60);
    m_pBounceBall = loadTable("Text/BonusBalls.txt", 70);
    m_pBoss = loadTable("Text/BossConfig.txt", 80);
    m_pBossSkill = loadTable("Text/BossSkill.txt", 90);
    // A progress of 0 reports nothing, so the figure stays at 90 until the language table brings
    // 100.
    m_pCarInfo = loadTable("Text/CarList.txt", 0);
    m_pSceneInfo = loadTable("Text/SceneList.txt", 0);
    m_pEndlessProp = loadTable("Text/EndlessProp.txt", 0);
    m_pBonusBall = loadTable("Text/BonusBalls.txt", 0);
    m_pLanguage = loadTable("Text/lan/lan.txt", 100);
    if (m_funcLoadComplete) {
        m_funcLoadComplete(true);
    }
}

GameData* GameData::init()
{
    return this;
}

void GameData::setLanguage(const std::string& path)
{
    ruvo::TxtReader reader;
    Json::Value parsed;
    // Screens index the texts by key, which only an object allows.
    (void)reader.read(path); // a missing file reads as an empty text, which does not parse
    // This reason survives only when the text parses but holds, say, an array; a failed parse
    // replaces it with the parser's message.
    std::string reason = "not a JSON object";
    if (!JsonText::parse(reader.getContextString(), parsed, &reason) || !parsed.isObject()) {
        engine::writeConsoleLine("the language file " + path + " is not read (" + reason + "); the texts stay as they were");
        return;
    }
    LanguageTexts::removeUnsafeTexts(parsed);
    m_jsonLanguage.swap(parsed);
}
