#pragma once

#include "framework/tools/MyTime.h"
#include "game/data/UnlockPro.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// The player's saved progress, kept in memory for the whole process and stored as one compact
/// JSON text under the stored-settings key "userdata". One instance,
/// `ruvo::Singleton<UserData>::getIntance()`, never freed. Nothing is saved when a field changes:
/// callers call `save` at the moments the game saves.
///
/// Reading a save applies each member only when it has the expected JSON type and a sensible
/// value; anything else keeps the current value, so a damaged save never loses the rest.
class UserData {
public:
    /// What the saved progress needs from the platform and the sound manager, wired at start-up.
    struct Environment {
        std::function<std::string()> systemLanguage; ///< e.g. "zh_CN"; empty when unknown
        std::function<void()> muteMusic;             ///< a save read with the music switched off
        std::function<void()> muteSound;             ///< a save read with the sounds switched off
    };
    static void setEnvironment(Environment environment);

    /// Balances and counts stop at this size (and its negative), far inside 64 bits, so adding any
    /// int amount can never wrap; the counters show it as "100000000.0KM".
    static constexpr int64_t kMaxBalance = 999'999'999'999'999;
    /// The stages stop here, so the next stage of a run still fits an int.
    static constexpr int kMaxStage = 1'000'000'000;

    // [SECTION] Storage
    /// Writes the record under "userdata"; refused (with a log line) when a record it could not
    /// read is there and no copy of it could be kept.
    void save();
    /// Applies the stored record. One that cannot be read whole (not JSON, not an object, a member
    /// of the wrong type or out of range, an unknown member) is first copied, whole, to a file of
    /// its own beside the settings file; the log names the file and the members.
    void readSave();
    void toDataByJsonString(std::string text);
    /// The members of the last text applied that could not be used as they stood; "the record"
    /// when the text was not a JSON object at all.
    const std::vector<std::string>& getUnreadMembers() const { return m_unreadMembers; }
    std::string toJsonString();
    void initSystemLanaguage();
    /// "scn" when the system language names Chinese ("zh" or "ZH" anywhere), else "en".
    static std::string chooseLanguage(const std::string& systemLanguage);

    // [SECTION] Levels and balances
    int getFireSpeedLevel() const { return m_nFireSpeedLevel; }
    int getFirePowerLevel() const { return m_nFirePowerLevel; }
    int getCoinLevel() const { return m_nCoinLevel; }
    int getOfflineCoinLevel() const { return m_nOfflineCoinLevel; }
    void setFireSpeedLevel(int level) { m_nFireSpeedLevel = level; }
    void setFirePowerLevel(int level) { m_nFirePowerLevel = level; }
    void setCoinLevel(int level) { m_nCoinLevel = level; }
    void setOfflineCoinLevel(int level) { m_nOfflineCoinLevel = level; }
    /// Level += n, stopping at the highest level its table has a row for (table rows are keyed
    /// by level from 0, so a table of n rows ends at level n - 1; no rows: level 0).
    void addFireSpeedLevel(int n);
    void addFirePowerLevel(int n);
    void addCoinLevel(int n);
    void addOfflineCoinLevel(int n);
    /// The level the next upgrade buys; the level itself once it is the highest.
    int getNextFireSpeedLevel() const;
    int getNextFirePowerLevel() const;
    int getNextCoinLevel() const;
    int getNextOfflineCoinLevel() const;

    /// Adds a signed amount, stopping at +/- kMaxBalance; spenders check the balance first and
    /// pass a negative price.
    void addCurrentCoin(int amount) { m_nCurrentCoin = addToBalance(m_nCurrentCoin, amount); }
    void addCurrentDiamond(int amount) { m_nCurrentDiamond = addToBalance(m_nCurrentDiamond, amount); }
    int64_t getCurrentCoin() const { return m_nCurrentCoin; }
    int64_t getCurrentDiamond() const { return m_nCurrentDiamond; }
    std::string getCurrentCoinStr() const { return getNumtoValueString(m_nCurrentCoin); }
    std::string getCurrentDiamondStr() const { return getNumtoValueString(m_nCurrentDiamond); }
    /// Compact count text: 9999, 12.3K (thousands), 123.4M (ten thousands), 1.2KM (ten millions).
    static std::string getNumtoValueString(const long& n);

    int64_t getScore() const { return m_nCurrentScore; }
    int64_t getHeightScore() const { return m_nCurrentHeightScore; }
    void setHeightScore(int score) { m_nCurrentHeightScore = score; }

    // [SECTION] Stages, selections, language, times
    int getCurrentGeneralStage() const { return m_nCurrentGeneralStage; }
    /// Stages are kept within 1 .. kMaxStage.
    void setCurrentGeneralStage(int stage) { m_nCurrentGeneralStage = std::clamp(stage, 1, kMaxStage); }
    int getCurrentEndlessStage() const { return m_nCurrentEndlessStage; }
    void setCurrentEndlessStage(int stage) { m_nCurrentEndlessStage = std::clamp(stage, 1, kMaxStage); }
    int getCurrentSelectSceneID() const { return m_nCurrentSelectSceneID; }
    void setCurrentSelectSceneID(int id) { m_nCurrentSelectSceneID = id; }
    int getCurrentSelectCarID() const { return m_nCurrentSelectCarID; }
    void setCurrentSelectCarID(const int& id) { m_nCurrentSelectCarID = id; }
    const std::string& getSelectLanagerName() const { return m_sSelectLanagerName; }
    void setSelectLanagerName(const std::string& id) { m_sSelectLanagerName = id; }
    const ruvo::MyTime& getLastLoginTime() const { return m_cLastLoginTime; }
    void setLastLoginTime(const ruvo::MyTime& time) { m_cLastLoginTime = time; }
    long getOffineTime() const { return static_cast<long>(m_nOfflineTime); }
    void setOffineTime(const long& minutes) { m_nOfflineTime = minutes; }
    bool getIsFirstGotoGame() const { return m_bIsFristGoToGame; }
    bool getIsPlayMusic() const { return m_bIsPlayMusic; }
    bool getIsPlaySound() const { return m_bIsPlaySound; }
    void setIsPlayMusic(const bool& on) { m_bIsPlayMusic = on; }
    void setIsPlaySound(const bool& on) { m_bIsPlaySound = on; }
    bool getIsShowPlaneDay2() const { return m_bIsShowPlaneDay2; }
    void setIsShowPlaneDay2(const bool& show) { m_bIsShowPlaneDay2 = show; }
    bool getIsShowPlaneDay5() const { return m_bIsShowPlaneDay5; }
    void setIsShowPlaneDay5(const bool& show) { m_bIsShowPlaneDay5 = show; }

    // [SECTION] Daily sign-in
    int getCurrentDaily() const { return m_nCurrentDaily; }
    /// Index := (index + 1) mod 8; the last sign-in := t.
    void sginDaily(const ruvo::MyTime& t);
    void clearCurrenDaily() { m_nCurrentDaily = 0; }
    const ruvo::MyTime& getLastDaily() const { return m_cLastDaily; }

    // [SECTION] Vehicles and maps
    /// The vehicle's entry, inserted as (0, 100, 0, 0) when absent.
    UnlockPro& getCarUnlockPro(int id);
    /// Marks the vehicle owned.
    void setCarUnlockPro(int id);
    /// Owned vehicle ids in ascending order.
    std::vector<int> getHaveCars();
    UnlockPro& getSceneUnlockPro(int id);
    /// Recomputes maps 0 to 10 from the general stage reached.
    void upSceneUnLockProgress();

private:
    static int64_t addToBalance(int64_t balance, int amount);
    void addLevel(int& level, int n, int rowCount);
    static int nextLevel(int level, int rowCount);
    void applyRecord(const Json::Value& root);
    void applyIntegers(const Json::Value& root);
    void takeInt(const Json::Value& root, const char* key, int lowest, int highest, int& field);
    void takeCount(const Json::Value& root, const char* key, int64_t& field);
    void takeBool(const Json::Value& root, const char* key, bool& field);
    void noteUnknownMembers(const Json::Value& root);
    void applyUnlockMap(const Json::Value& root, const char* key, std::map<int, UnlockPro>& entries);
    void applyTimes(const Json::Value& root);
    void applySwitches(const Json::Value& root);

    int m_nFireSpeedLevel = 0;
    int m_nFirePowerLevel = 0;
    int m_nCoinLevel = 0;
    int m_nOfflineCoinLevel = 0;
    int m_nCurrentGeneralStage = 1;
    int m_nCurrentEndlessStage = 1;
    int64_t m_nCurrentCoin = 100;
    int64_t m_nCurrentDiamond = 100;
    int64_t m_nCurrentScore = 0;
    int64_t m_nCurrentHeightScore = 0;
    std::map<int, UnlockPro> m_mapCarPro{{0, UnlockPro(-1, 100)}};
    std::map<int, UnlockPro> m_mapScenePro{{0, UnlockPro(-1, 100)}};
    int m_nCurrentSelectSceneID = 0;
    int m_nCurrentSelectCarID = 0;
    std::string m_sSelectLanagerName;
    int m_nCurrentDaily = 0;
    ruvo::MyTime m_cLastDaily;
    ruvo::MyTime m_cLastLoginTime;
    int64_t m_nOfflineTime = 0;
    bool m_bIsFristGoToGame = true;
    bool m_bIsPlayMusic = true;
    bool m_bIsPlaySound = true;
    bool m_bIsShowPlaneDay2 = true;
    bool m_bIsShowPlaneDay5 = true;
    std::vector<std::string> m_unreadMembers;
    /// A record that could not be read is stored and no copy of it could be kept.
    bool m_bMustNotOverwriteSave = false;
};
