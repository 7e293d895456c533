/*
 * Holds the player's progress in memory, moves it to and from one JSON record in the settings
 * store, and applies the rules for levels, balances, sign-ins and unlocks. On reading, readSave
 * hands the stored text to toDataByJsonString, whose apply and take helpers fill the fields and
 * list in m_unreadMembers whatever they could not use. That list decides whether the old record is
 * copied aside, and a failed copy blocks save for the session. The environment callbacks must be
 * set before a record is read, because reading picks the language and mutes the sound. Level
 * limits come from the row counts of the GameData tables at the time of each call.
 */
#include "game/data/UserData.h"

#include "engine/host/Console.h"
#include "engine/host/SettingsStore.h"
#include "framework/log/Log.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/TimeTools.h"
#include "game/data/GameData.h"
#include "game/data/JsonText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

// Sections: Helpers, Storage, Levels and balances, Daily sign-in, vehicles and maps.

// [SECTION] Helpers

namespace {

constexpr const char* kSaveKey = "userdata";

UserData::Environment& environment()
{
    // Built on first use, so setEnvironment may be called at any point of start-up without
    // depending on the order of static initialisation.
    static UserData::Environment instance;
    return instance;
}

// The row count of the table that the given GameData getter returns. A null table counts as 0
// rows, which the level rules treat as having only level 0.
int rowCount(ruvo::ConfigFile* (GameData::*table)() const)
{
    ruvo::ConfigFile* file = (ruvo::Singleton<GameData>::getIntance()->*table)();
    return file != nullptr ? static_cast<int>(file->size()) : 0;
}

Json::Value unlockMapToJson(const std::map<int, UnlockPro>& entries)
{
    Json::Value object(Json::objectValue);
    for (const auto& [id, pro] : entries) {
        // JSON member names are text, so the id is written in decimal; applyUnlockMap turns it
        // back into a number with parseIntList.
        object[std::to_string(id)] = pro.toString();
    }
    return object;
}

} // namespace

void UserData::setEnvironment(Environment environmentToUse)
{
    environment() = std::move(environmentToUse);
}

// [SECTION] Storage

void UserData::save()
{
    // Set by readSave when the stored record was not read whole and could not be copied. Nothing
    // in the class clears it, so saving stays refused until the process ends.
    if (m_bMustNotOverwriteSave) {
        engine::writeConsoleLine("not saving the progress: the stored record it could not read is kept as it is");
        return;
    }
    // Written by the store's writer thread: a frame that saves never waits for the disk.
    engine::SettingsStore::instance().setStringForKey(kSaveKey, toJsonString());
}

void UserData::readSave()
{
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    const std::string text = settings.getStringForKey(kSaveKey, "");
    if (text.empty()) {
        initSystemLanaguage();
        return;
    }
    // Fills the fields and rebuilds m_unreadMembers, which the rest of this method depends on.
    toDataByJsonString(text);
    if (m_unreadMembers.empty()) {
        return;
    }
    // The next save writes only what was read: the record as it was goes aside first.
    std::string unread;
    for (const std::string& member : m_unreadMembers) {
        unread += (unread.empty() ? "" : ", ") + member;
    }
    // This must happen before any save: toJsonString writes only the known members with their
    // current values, so whatever was not read would be lost with the old record.
    const std::string aside = settings.keepValueAside(kSaveKey);
    if (aside.empty()) {
        m_bMustNotOverwriteSave = true;
        engine::writeConsoleLine("the saved progress could not be read whole (" + unread +
                                 ") and no copy of it could be kept; it will not be saved over this session");
        return;
    }
    engine::writeConsoleLine("the saved progress could not be read whole (" + unread + "); the record as it was is kept as " +
                             aside);
}

// Applies a record over the current fields and collects what it could not use. Calling it directly
// copies nothing aside; only readSave does that.
void UserData::toDataByJsonString(std::string text)
{
    RUVO_LOG("toDataByJsonString", "toDataByJsonString");
    m_unreadMembers.clear();
    Json::Value root;
    std::string reason = "not a JSON object";
    // Only an object has members; any other JSON text is as unreadable as a torn one.
    if (text.empty() || !JsonText::parse(text, root, &reason) || !root.isObject()) {
        // An empty text is no record at all, so it is not listed as unread.
        if (!text.empty()) {
            m_unreadMembers.push_back("the record: " + reason);
            engine::writeConsoleLine("the saved progress is not read (" + reason + "); defaults kept");
        }
        initSystemLanaguage();
        return;
    }
    // Runs before the language is chosen: initSystemLanaguage fills only an empty name, so a saved
    // language wins over the system's.
    applyRecord(root);
    initSystemLanaguage();
}

void UserData::applyRecord(const Json::Value& root)
{
    // A member that toJsonString does not write would vanish at the next save, so unknown names
    // count as unread too.
    noteUnknownMembers(root);
    applyIntegers(root);
    applyUnlockMap(root, "m_mapCarPro", m_mapCarPro);
    applyUnlockMap(root, "m_mapScenePro", m_mapScenePro);
    // Reading a missing member of a const Json::Value gives a null value. The helpers below rely
    // on this as well: absent and null both keep the current field and are not reported.
    const Json::Value& language = root["m_sSelectLanagerName"];
    if (language.isString()) {
        m_sSelectLanagerName = language.asString();
    } else if (!language.isNull()) {
        m_unreadMembers.push_back("m_sSelectLanagerName");
    }
    applyTimes(root);
    applySwitches(root);
}

void UserData::noteUnknownMembers(const Json::Value& root)
{
    // Must list every key that toJsonString writes. A key added there but not here would make each
    // record read back count as damaged and be copied aside.
    static const char* const known[] = {"m_nFireSpeedLevel", "m_nFirePowerLevel", "m_nCoinLevel",
        "m_nOfflineCoinLevel", "m_nCurrentGeneralStage", "m_nCurrentEndlessStage", "m_nCurrentCoin",
        "m_nCurrentDiamond", "m_nCurrentScore", "m_nCurrentHeightScore", "m_mapCarPro", "m_mapScenePro",
        "m_nCurrentSelectSceneID", "m_nCurrentSelectCarID", "m_sSelectLanagerName", "m_nCurrentDaily",
        "m_cLastDaily", "m_cLastLoginTime", "m_bIsFristGoToGame", "m_bIsPlayMusic", "m_bIsPlaySound",
        "m_bIsShowPlaneDay2", "m_bIsShowPlaneDay5"};
    for (const std::string& name : root.getMemberNames()) {
        if (std::none_of(std::begin(known), std::end(known), [&](const char* key) { return name == key; })) {
            m_unreadMembers.push_back(name);
        }
    }
}

/// A 32-bit member of the save, taken only when it is an integer within lowest .. highest.
void UserData::takeInt(const Json::Value& root, const char* key, int lowest, int highest, int& field)
{
    const Json::Value& member = root[key];
    if (member.isInt() && member.asInt() >= lowest && member.asInt() <= highest) {
        field = member.asInt();
    } else if (!member.isNull()) {
        // A wrong type or an out-of-range number leaves the field as it was and is only noted by
        // name.
        m_unreadMembers.push_back(key);
    }
}

/// A count of the save: an integer within +/- kMaxBalance, so balances above 2^31 read back whole.
/// A larger one stops at the cap (and the record counts as not read whole).
void UserData::takeCount(const Json::Value& root, const char* key, int64_t& field)
{
    const Json::Value& member = root[key];
    if (member.isNull()) {
        return;
    }
    if (!member.isInt64() && !member.isUInt64()) {
        m_unreadMembers.push_back(key);
        return;
    }
    // The sign picks which cap applies. A value that fits only an unsigned 64-bit integer is above
    // the int64_t range, so it counts as positive.
    const bool negative = member.isInt64() && member.asInt64() < 0;
    // isInt64 is tested first because jsoncpp raises an error when asInt64 is asked for a value
    // that does not fit. A stored 2000000000000000 is beyond the cap and becomes 999999999999999.
    const bool beyond = !member.isInt64() || member.asInt64() > kMaxBalance || member.asInt64() < -kMaxBalance;
    if (beyond) {
        m_unreadMembers.push_back(key);
        field = negative ? -kMaxBalance : kMaxBalance;
        return;
    }
    field = member.asInt64();
}

void UserData::takeBool(const Json::Value& root, const char* key, bool& field)
{
    const Json::Value& member = root[key];
    if (member.isBool()) {
        field = member.asBool();
    } else if (!member.isNull()) {
        m_unreadMembers.push_back(key);
    }
}

// Reads the numeric members, each with the lowest and highest value it may have; levels and
// selected ids start at 0, stages at 1.
void UserData::applyIntegers(const Json::Value& root)
{
    // Values no rule of the game can produce (a negative level, stage 0) mark a damaged member.
    constexpr int most = INT32_MAX;
    takeInt(root, "m_nFireSpeedLevel", 0, most, m_nFireSpeedLevel);
    takeInt(root, "m_nFirePowerLevel", 0, most, m_nFirePowerLevel);
    takeInt(root, "m_nCoinLevel", 0, most, m_nCoinLevel);
    takeInt(root, "m_nOfflineCoinLevel", 0, most, m_nOfflineCoinLevel);
    takeInt(root, "m_nCurrentGeneralStage", 1, most, m_nCurrentGeneralStage);
    takeInt(root, "m_nCurrentEndlessStage", 1, most, m_nCurrentEndlessStage);
    // takeInt accepts stages up to the int limit, so the lower stage cap is applied afterwards. A
    // saved 1500000000 becomes 1000000000 and is noted, while 3000000000 does not fit an int and
    // keeps the current stage.
    for (int* stage : {&m_nCurrentGeneralStage, &m_nCurrentEndlessStage}) {
        if (*stage > kMaxStage) {
            *stage = kMaxStage;
            m_unreadMembers.push_back(stage == &m_nCurrentGeneralStage ? "m_nCurrentGeneralStage" : "m_nCurrentEndlessStage");
        }
    }
    takeInt(root, "m_nCurrentSelectSceneID", 0, most, m_nCurrentSelectSceneID);
    takeInt(root, "m_nCurrentSelectCarID", 0, most, m_nCurrentSelectCarID);
    // The range 0 to 7 is what sginDaily can produce with its modulo 8.
    takeInt(root, "m_nCurrentDaily", 0, 7, m_nCurrentDaily);
    takeCount(root, "m_nCurrentCoin", m_nCurrentCoin);
    takeCount(root, "m_nCurrentDiamond", m_nCurrentDiamond);
    takeCount(root, "m_nCurrentScore", m_nCurrentScore);
    takeCount(root, "m_nCurrentHeightScore", m_nCurrentHeightScore);
}

// Merges the saved entries into the map instead of replacing it, so an id absent from the save
// keeps its present entry, such as the owned vehicle 0 of a new UserData.
void UserData::applyUnlockMap(const Json::Value& root, const char* key, std::map<int, UnlockPro>& entries)
{
    const Json::Value& member = root[key];
    if (!member.isObject()) {
        if (!member.isNull()) {
            m_unreadMembers.push_back(key);
        }
        return;
    }
    for (const std::string& name : member.getMemberNames()) {
        const Json::Value& text = member[name];
        const std::optional<std::vector<int>> id = parseIntList(name);
        // The text is checked here so that a bad entry can be reported; setUnlockPro would ignore
        // it silently.
        const std::optional<std::vector<int>> numbers = text.isString() ? parseIntList(text.asString()) : std::nullopt;
        // A name that is no id would otherwise land on entry 0 and could lock vehicle 0.
        if (!numbers || numbers->size() < 2 || !id || id->size() != 1 || id->front() < 0) {
            m_unreadMembers.push_back(std::string(key) + "/" + name);
            continue;
        }
        // Inserts a default entry for a new id before filling it. A text of only two numbers
        // leaves the entry's thresholds unchanged.
        entries[id->front()].setUnlockPro(text.asString());
    }
}

void UserData::applyTimes(const Json::Value& root)
{
    const Json::Value& daily = root["m_cLastDaily"];
    const std::optional<std::vector<int>> dailyNumbers =
        daily.isString() ? parseIntList(daily.asString()) : std::nullopt;
    // Month and day are enough; further numbers are ignored and the other parts of the time are
    // not touched.
    if (dailyNumbers && dailyNumbers->size() >= 2) {
        m_cLastDaily.m_nMonth = (*dailyNumbers)[0];
        m_cLastDaily.m_nDay = (*dailyNumbers)[1];
    } else if (!daily.isNull()) {
        m_unreadMembers.push_back("m_cLastDaily");
    }
    // The login time is stamped again by every save, so a damaged one loses nothing.
    const Json::Value& login = root["m_cLastLoginTime"];
    if (login.isString()) {
        const std::optional<std::vector<int>> numbers = parseIntList(login.asString());
        if (numbers && numbers->size() >= 4) {
            m_cLastLoginTime.m_nMonth = (*numbers)[0];
            m_cLastLoginTime.m_nDay = (*numbers)[1];
            m_cLastLoginTime.m_nHour = (*numbers)[2];
            m_cLastLoginTime.m_nMinute = (*numbers)[3];
        }
    }
}

void UserData::applySwitches(const Json::Value& root)
{
    takeBool(root, "m_bIsFristGoToGame", m_bIsFristGoToGame);
    takeBool(root, "m_bIsShowPlaneDay2", m_bIsShowPlaneDay2);
    takeBool(root, "m_bIsShowPlaneDay5", m_bIsShowPlaneDay5);
    takeBool(root, "m_bIsPlayMusic", m_bIsPlayMusic);
    takeBool(root, "m_bIsPlaySound", m_bIsPlaySound);
    // Only a switch read as off touches the volume; on leaves the sound manager as it is.
    if (root["m_bIsPlayMusic"].isBool() && !m_bIsPlayMusic && environment().muteMusic) {
        environment().muteMusic();
    }
    // The isBool test keeps a missing or damaged switch from muting anything. The callback is
    // tested too, because calling an empty std::function throws.
    if (root["m_bIsPlaySound"].isBool() && !m_bIsPlaySound && environment().muteSound) {
        environment().muteSound();
    }
}

// Not a pure conversion: it stamps the login time with the present moment, so a caller that needs
// the previous login time must read it before saving.
std::string UserData::toJsonString()
{
    m_cLastLoginTime = ruvo::TimeTools::getNowTime();
    // Two ints of up to 11 characters, a comma and the terminator need 24 bytes; the four numbers
    // of the login time need 48 of their 64.
    char daily[32];
    std::snprintf(daily, sizeof daily, "%d,%d", m_cLastDaily.m_nMonth, m_cLastDaily.m_nDay);
    char login[64];
    std::snprintf(login, sizeof login, "%d,%d,%d,%d", m_cLastLoginTime.m_nMonth, m_cLastLoginTime.m_nDay,
        m_cLastLoginTime.m_nHour, m_cLastLoginTime.m_nMinute);

    Json::Value root(Json::objectValue);
    root["m_nFireSpeedLevel"] = m_nFireSpeedLevel;
    root["m_nFirePowerLevel"] = m_nFirePowerLevel;
    root["m_nCoinLevel"] = m_nCoinLevel;
    root["m_nOfflineCoinLevel"] = m_nOfflineCoinLevel;
    root["m_nCurrentGeneralStage"] = m_nCurrentGeneralStage;
    root["m_nCurrentEndlessStage"] = m_nCurrentEndlessStage;
    // The cast names jsoncpp's own 64-bit type, so the choice of Value constructor is not
    // ambiguous where int64_t is a different type.
    root["m_nCurrentCoin"] = Json::Int64(m_nCurrentCoin);
    root["m_nCurrentDiamond"] = Json::Int64(m_nCurrentDiamond);
    root["m_nCurrentScore"] = Json::Int64(m_nCurrentScore);
    root["m_nCurrentHeightScore"] = Json::Int64(m_nCurrentHeightScore);
    root["m_mapCarPro"] = unlockMapToJson(m_mapCarPro);
    root["m_mapScenePro"] = unlockMapToJson(m_mapScenePro);
    root["m_nCurrentSelectSceneID"] = m_nCurrentSelectSceneID;
    root["m_nCurrentSelectCarID"] = m_nCurrentSelectCarID;
    root["m_sSelectLanagerName"] = m_sSelectLanagerName;
    root["m_nCurrentDaily"] = m_nCurrentDaily;
    root["m_cLastDaily"] = daily;
    root["m_cLastLoginTime"] = login;
    // Written as a constant, whatever the field holds: once a record exists, the next start reads
    // false. The field in memory does not change during this session.
    root["m_bIsFristGoToGame"] = false;
    root["m_bIsPlayMusic"] = m_bIsPlayMusic;
    root["m_bIsPlaySound"] = m_bIsPlaySound;
    root["m_bIsShowPlaneDay2"] = m_bIsShowPlaneDay2;
    root["m_bIsShowPlaneDay5"] = m_bIsShowPlaneDay5;
    return JsonText::write(root);
}

void UserData::initSystemLanaguage()
{
    RUVO_LOG("initSystemLanaguage", "initSystemLanaguage");
    // A name already chosen or loaded is kept, so repeated calls are harmless.
    if (!m_sSelectLanagerName.empty()) {
        return;
    }
    const std::string system = environment().systemLanguage ? environment().systemLanguage() : "";
    RUVO_LOG("initSystemLanaguage", "%s", system.c_str());
    m_sSelectLanagerName = chooseLanguage(system);
}

std::string UserData::chooseLanguage(const std::string& systemLanguage)
{
    const bool chinese = systemLanguage.find("zh") != std::string::npos
        || systemLanguage.find("ZH") != std::string::npos;
    return chinese ? "scn" : "en";
}

// [SECTION] Levels and balances

int64_t UserData::addToBalance(int64_t balance, int amount)
{
    // The sum is made in 64 bits before it is clamped: 999999999999990 + 50 stops at
    // 999999999999999.
    return std::clamp<int64_t>(balance + amount, -kMaxBalance, kMaxBalance);
}

// Raises a level in place and caps it at the last table row. A level already above that row is
// brought down: level 12 plus 1 with 10 rows gives min(13, 9) = 9.
void UserData::addLevel(int& level, int n, int rows)
{
    const int highest = std::max(0, rows - 1);
    // Added as long long, since a level near the int limit plus n could overflow an int.
    const long long raised = static_cast<long long>(level) + n;
    level = static_cast<int>(std::min<long long>(raised, highest));
}

// With 10 rows, level 8 gives 9 and level 9 stays 9. Unlike addLevel, it returns a level above the
// last row unchanged.
int UserData::nextLevel(int level, int rows)
{
    return level < rows - 1 ? level + 1 : level;
}

void UserData::addFireSpeedLevel(int n)
{
    addLevel(m_nFireSpeedLevel, n, rowCount(&GameData::getFireSpeedConfig));
}

void UserData::addFirePowerLevel(int n)
{
    addLevel(m_nFirePowerLevel, n, rowCount(&GameData::getFirePowerConfig));
}

void UserData::addCoinLevel(int n)
{
    addLevel(m_nCoinLevel, n, rowCount(&GameData::getCoinConfig));
}

void UserData::addOfflineCoinLevel(int n)
{
    addLevel(m_nOfflineCoinLevel, n, rowCount(&GameData::getOfflineCoinConfig));
}

// Only previews the upgrade. For a level within the table it equals what addFireSpeedLevel(1)
// would set, as both ask the same table; the three getters below pair with their add methods in
// the same way.
int UserData::getNextFireSpeedLevel() const
{
    return nextLevel(m_nFireSpeedLevel, rowCount(&GameData::getFireSpeedConfig));
}

int UserData::getNextFirePowerLevel() const
{
    return nextLevel(m_nFirePowerLevel, rowCount(&GameData::getFirePowerConfig));
}

int UserData::getNextCoinLevel() const
{
    return nextLevel(m_nCoinLevel, rowCount(&GameData::getCoinConfig));
}

int UserData::getNextOfflineCoinLevel() const
{
    return nextLevel(m_nOfflineCoinLevel, rowCount(&GameData::getOfflineCoinConfig));
}

std::string UserData::getNumtoValueString(const long& n)
{
    struct Band {
        long from;
        float factor;
        const char* suffix;
    };
    // Single precision throughout, as the counters have always shown them.
    static const Band bands[] = {
        {1000000000L, 0.000001f, "KM"},
        {1000000L, 0.001f, "M"},
        {10000L, 0.01f, "K"},
    };
    char text[64];
    // The bands run from largest to smallest and the first match wins, so reordering them would
    // give big numbers the wrong suffix.
    for (const Band& band : bands) {
        if (n >= band.from) {
            // The factor scales to tenths of the unit, and trunc drops the rest instead of
            // rounding up. 12345 becomes 123 tenths and shows as 12.3K; 19999 shows as 19.9K, not
            // 20.0K.
            const float tenths = std::trunc(static_cast<float>(n) * band.factor);
            std::snprintf(text, sizeof text, "%.1f%s", static_cast<double>(tenths * 0.1f), band.suffix);
            return text;
        }
    }
    // Numbers below 10000 come here, and so do all negative ones, which are written in full.
    std::snprintf(text, sizeof text, "%ld", n);
    return text;
}

// [SECTION] Daily sign-in, vehicles and maps

void UserData::sginDaily(const ruvo::MyTime& t)
{
    // After index 7 comes 0 again. The date is not compared here, so the caller decides whether a
    // new sign-in is due.
    m_nCurrentDaily = (m_nCurrentDaily + 1) % 8;
    m_cLastDaily = t;
}

// With the debug switch on, each id leads to entry 0, so changes made through the reference land
// on vehicle 0. The reference stays valid when entries are added, because std::map does not move
// its elements.
UnlockPro& UserData::getCarUnlockPro(int id)
{
    return m_mapCarPro[CommonData::m_bIsDebugGiveAllCar ? 0 : id];
}

void UserData::setCarUnlockPro(int id)
{
    // Uses the real id even under the debug switch and leaves target and thresholds alone; an
    // absent vehicle is inserted first.
    m_mapCarPro[id].m_nProgress = -1;
}

std::vector<int> UserData::getHaveCars()
{
    std::vector<int> owned;
    if (CommonData::m_bIsDebugGiveAllCar) {
        // The debug switch reports one id per row of the vehicle table, without looking at the
        // saved entries.
        for (int id = 0; id < rowCount(&GameData::getCarInfoConfig); ++id) {
            owned.push_back(id);
        }
        return owned;
    }
    for (const auto& [id, pro] : m_mapCarPro) {
        // Any negative progress counts as owned, not just -1.
        if (pro.m_nProgress < 0) {
            owned.push_back(id);
        }
    }
    return owned;
}

// Works like getCarUnlockPro but has its own debug switch, and it too inserts an entry for an id
// it does not know.
UnlockPro& UserData::getSceneUnlockPro(int id)
{
    return m_mapScenePro[CommonData::m_bIsDebugGiveAllScene ? 0 : id];
}

// Rebuilds the map entries from the stage alone, overwriting the progress that was loaded. Setting
// the stage does not trigger it, so callers must run it afterwards.
void UserData::upSceneUnLockProgress()
{
    static constexpr int thresholds[11] = {0, 5, 10, 30, 60, 100, 150, 200, 250, 300, 100000};
    const int stage = m_nCurrentGeneralStage;
    // Counts the unlocked maps. Starting at 1 keeps map 0 open and also keeps thresholds[map - 1]
    // below from reaching index -1.
    int unlocked = 1;
    if (stage <= thresholds[10]) {
        // A stage must exceed a threshold, not just reach it. Stage 12 passes 5 and 10 but not 30,
        // so unlocked is 3 and maps 0 to 2 are open; stage 10 opens only maps 0 and 1. The limit
        // of 10 leaves map 10 locked.
        while (unlocked < 10 && stage > thresholds[unlocked]) {
            ++unlocked;
        }
    }
    for (int map = 0; map <= 10; ++map) {
        UnlockPro& pro = m_mapScenePro[map];
        if (map < unlocked) {
            pro.m_nProgress = -1;
            continue;
        }
        // A locked map shows the stage on its way from the previous threshold to its own: at stage
        // 12, map 3 gets progress 12, target 30, previous threshold 10 and threshold 30.
        pro.m_nProgress = stage;
        pro.m_nTarget = thresholds[map];
        pro.m_nPrevThreshold = thresholds[map - 1];
        pro.m_nThreshold = thresholds[map];
    }
}
