#pragma once

#include "framework/config/Config.h"
#include "game/data/CommonData.h"

#include <json/value.h>

#include <functional>
#include <string>

/// The game's read-only data: the fourteen tables under Text/ and the current language's texts.
/// One instance, `ruvo::Singleton<GameData>::getIntance()`, never freed.
///
/// Lifecycle: every table getter returns null until `initWithAsyn` (or `initConfig`) has run;
/// afterwards each returns a table, empty when its file was missing. The tables are owned by the
/// configuration cache and stay valid for the whole process. `setLanguage` may be called again at
/// any time; until the first success the language object is null and every text read is empty.
class GameData : public CommonData {
public:
    /// Loads the tables on a worker thread and waits for it: both callbacks run on that thread,
    /// before this returns, so they must only store values.
    void initWithAsyn(std::function<void(bool)> complete, std::function<void(int)> progress);
    void setLoadProgress(std::function<void(int)> progress);
    void setLoadCompent(std::function<void(bool)> complete);
    /// Loads every table in the fixed order, reporting 10 ... 100 and then completion (true).
    void initConfig();
    GameData* init();

    ruvo::ConfigFile* getFireSpeedConfig() const { return m_pFireSpeed; }
    ruvo::ConfigFile* getFirePowerConfig() const { return m_pFirePower; }
    ruvo::ConfigFile* getCoinConfig() const { return m_pCoinUpgrade; }
    ruvo::ConfigFile* getOfflineCoinConfig() const { return m_pOfflineCoin; }
    ruvo::ConfigFile* getEndlessStageListConfig() const { return m_pEndlessStage; }
    ruvo::ConfigFile* getGeneralStageListConfig() const { return m_pGeneralStage; }
    /// Rows keyed by a ball's size class + 1; the same table as `getBounsBallsConfig`.
    ruvo::ConfigFile* getBounceBallConfig() const { return m_pBounceBall; }
    /// Rows keyed by a special ball's id; the same table as `getBounceBallConfig`.
    ruvo::ConfigFile* getBounsBallsConfig() const { return m_pBonusBall; }
    ruvo::ConfigFile* getBossConfig() const { return m_pBoss; }
    ruvo::ConfigFile* getBossSkillConfig() const { return m_pBossSkill; }
    ruvo::ConfigFile* getCarInfoConfig() const { return m_pCarInfo; }
    ruvo::ConfigFile* getSceneInfoConfig() const { return m_pSceneInfo; }
    ruvo::ConfigFile* getLanguageConfig() const { return m_pLanguage; }
    ruvo::ConfigFile* getEndlessPropConfig() const { return m_pEndlessProp; }

    /// Reads a language file (a JSON object of texts by key) and makes it the current texts when
    /// it parses as an object; otherwise the current texts stay.
    void setLanguage(const std::string& path);
    Json::Value& getLanguageJson() { return m_jsonLanguage; }

private:
    ruvo::ConfigFile* loadTable(const char* path, int progressAfter);

    ruvo::Config m_cConfig;
    ruvo::ConfigFile* m_pFireSpeed = nullptr;
    ruvo::ConfigFile* m_pFirePower = nullptr;
    ruvo::ConfigFile* m_pCoinUpgrade = nullptr;
    ruvo::ConfigFile* m_pOfflineCoin = nullptr;
    ruvo::ConfigFile* m_pEndlessStage = nullptr;
    ruvo::ConfigFile* m_pGeneralStage = nullptr;
    ruvo::ConfigFile* m_pBounceBall = nullptr;
    ruvo::ConfigFile* m_pBonusBall = nullptr;
    ruvo::ConfigFile* m_pBoss = nullptr;
    ruvo::ConfigFile* m_pBossSkill = nullptr;
    ruvo::ConfigFile* m_pCarInfo = nullptr;
    ruvo::ConfigFile* m_pSceneInfo = nullptr;
    ruvo::ConfigFile* m_pLanguage = nullptr;
    ruvo::ConfigFile* m_pEndlessProp = nullptr;
    std::function<void(int)> m_funcLoadProgress;
    std::function<void(bool)> m_funcLoadComplete;
    Json::Value m_jsonLanguage;
};
