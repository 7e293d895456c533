/*
 * Checks a running game session against rules its state must keep and turns each breach into a
 * text line tagged with the frame. While it lives, an Invariants object sits in the console sink,
 * passing lines on and holding the first error line until the next check. Nothing is tested until
 * a scene runs; from then on each call to check() goes through balances, reward claims, the
 * settings file, ball counts, focus, screen positions and the log, in that order. Several tests
 * compare with what the previous call remembered, and the timed ones fire on an exact frame
 * difference, so check() must be called for consecutive frames.
 */
#include "session/Invariants.h"

#include "engine/host/Console.h"
#include "engine/host/SettingsStore.h"
#include "engine/scene/Director.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/scene/UIScreen.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/GamePlayLayer.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIGameOver.h"
#include "screens/UINextLevel.h"
#include "screens/UIOfflineReward.h"
#include "session/StateHash.h"

#include <cmath>
#include <fstream>
#include <json/json.h>
#include <sstream>
#include <sys/stat.h>
#include <typeinfo>

namespace session {
namespace {

// The error level's name in a log line.
constexpr const char* kErrorMark = "[Error]";
// The console capture is renewed this often, so a long session keeps no growing list of lines.
// How far a screen may stand from its place before it counts as moved, in design units.
constexpr float kPlaceTolerance = 0.5f;
// The members that every saved progress holds.
constexpr const char* kProgressMembers[] = {"m_nFireSpeedLevel",      "m_nCurrentCoin", "m_nCurrentDiamond",
                                            "m_nCurrentGeneralStage", "m_mapCarPro",    "m_cLastLoginTime"};

UserData& progress()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

// Takes the table getter as a member pointer so that one helper serves the four upgrade tables. A
// table that is null counts as 0 rows.
int rows(ruvo::ConfigFile* (GameData::*table)() const)
{
    ruvo::ConfigFile* file = (ruvo::Singleton<GameData>::getIntance()->*table)();
    return file != nullptr ? static_cast<int>(file->size()) : 0;
}

// Picks out the dialogs whose credits checkClaims counts. Derived classes match too, and a null
// node gives false.
bool isRewardDialog(const engine::Node* node)
{
    return dynamic_cast<const UIGameOver*>(node) != nullptr ||
           dynamic_cast<const UINextLevel*>(node) != nullptr ||
           dynamic_cast<const UIOfflineReward*>(node) != nullptr ||
           dynamic_cast<const UIDailyGifts*>(node) != nullptr;
}

// Gives one number that changes when the file is rewritten: the modification time in nanoseconds
// plus the size in bytes. A file of 300 bytes changed at 5 s and 20 ns gives 5000000320. 0 means
// that stat failed, which checkSavedProgress takes as nothing to read.
std::int64_t modificationStamp(const std::string& path)
{
    struct stat status
    {
    };
    if (stat(path.c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec +
           static_cast<std::int64_t>(status.st_size);
}

/// Empty when the settings file holds a whole saved progress, else what is wrong with it.
std::string readSavedProgress(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "the settings file cannot be opened";
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json::CharReaderBuilder builder;
    Json::Value settings;
    std::string errors;
    std::istringstream stream(text.str());
    if (!Json::parseFromStream(builder, stream, &settings, &errors) || !settings.isObject()) {
        return "the settings file is no JSON object: " + errors;
    }
    // Settings without this entry pass, since no progress has been saved in them yet.
    if (!settings.isMember("userdata")) {
        return "";
    }
    Json::Value saved;
    // The progress is stored as a string that is itself JSON, so it needs a second parse.
    std::istringstream savedStream(settings["userdata"].asString());
    if (!Json::parseFromStream(builder, savedStream, &saved, &errors) || !saved.isObject()) {
        return "the saved progress is no JSON object: " + errors;
    }
    for (const char* member : kProgressMembers) {
        if (!saved.isMember(member)) {
            return std::string("the saved progress lacks ") + member;
        }
    }
    return "";
}

// Looks through the stack rather than at the focus, so a run lying under a dialog is still found.
// Null when no run is on the stack.
GamePlayLayer* playLayerOnStack()
{
    for (ruvo::UIScreen* screen : screensOnStack()) {
        if (auto* layer = dynamic_cast<GamePlayLayer*>(screen)) {
            return layer;
        }
    }
    return nullptr;
}

} // namespace

Invariants::Invariants(bool expectLeaving)
    : m_bExpectLeaving(expectLeaving), m_previousSink(engine::currentConsoleSink())
{
    // The sink captures this, so the object must stay at its address until the destructor puts the
    // previous sink back.
    engine::setConsoleSink([this](const std::string& line) {
        if (m_previousSink) {
            m_previousSink(line);
        } else {
            engine::writeToStandardError(line);
        }
        // The mark is looked for anywhere in the line. Only the first error since the last
        // checkLog is kept; later ones still reach the previous sink but are not reported as
        // faults.
        if (line.find(kErrorMark) != std::string::npos) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            if (m_firstErrorLine.empty()) {
                m_firstErrorLine = line;
            }
        }
    });
}

Invariants::~Invariants()
{
    // Without this the console would go on calling a lambda that points at a destroyed object.
    engine::setConsoleSink(m_previousSink);
}

void Invariants::fault(std::uint64_t frame, const std::string& what)
{
    m_faults.push_back("frame " + std::to_string(frame) + ": " + what);
}

void Invariants::check(std::uint64_t frame)
{
    // Checks start with the first scene that runs; the settings file then is the session's own
    // starting one, which need not be whole.
    if (!m_bStarted) {
        if (engine::Director::instance().getRunningScene() == nullptr) {
            return;
        }
        m_bStarted = true;
        // Taking the stamp here makes the existing file the baseline, so checkSavedProgress reads
        // it only once it has changed.
        m_nLastSaveStamp = modificationStamp(engine::SettingsStore::instance().getFilePath());
    }
    checkBalances(frame);
    checkClaims(frame);
    checkSavedProgress(frame);
    checkBooks(frame);
    checkScreens(frame);
    checkPlaces(frame);
    checkLog(frame);
}

// Keeps no memory between calls, so a value that stays out of range is reported again at each
// check.
void Invariants::checkBalances(std::uint64_t frame)
{
    UserData& saved = progress();
    const auto within = [](std::int64_t value, std::int64_t highest) {
        return value >= 0 && value <= highest;
    };
    if (!within(saved.getCurrentCoin(), kBalanceCap) || !within(saved.getCurrentDiamond(), kBalanceCap)) {
        fault(frame, "balances out of range: coins " + std::to_string(saved.getCurrentCoin()) +
                         ", diamonds " + std::to_string(saved.getCurrentDiamond()));
    }
    const struct
    {
        const char* name;
        int level;
        int rows;
    } levels[] = {
        {"fire speed", saved.getFireSpeedLevel(), rows(&GameData::getFireSpeedConfig)},
        {"fire power", saved.getFirePowerLevel(), rows(&GameData::getFirePowerConfig)},
        {"coin value", saved.getCoinLevel(), rows(&GameData::getCoinConfig)},
        {"offline income", saved.getOfflineCoinLevel(), rows(&GameData::getOfflineCoinConfig)},
    };
    for (const auto& level : levels) {
        // Levels index rows from 0: a table of 10 rows allows 0 to 9. The max keeps level 0 valid
        // when the table is missing or empty.
        if (!within(level.level, std::max(0, level.rows - 1))) {
            fault(frame, std::string(level.name) + " level " + std::to_string(level.level) +
                             " outside its table of " + std::to_string(level.rows) + " rows");
        }
    }
    if (saved.getCurrentGeneralStage() < 1 || saved.getCurrentEndlessStage() < 1) {
        fault(frame, "a stage below 1");
    }
}

void Invariants::checkClaims(std::uint64_t frame)
{
    const std::int64_t coins = progress().getCurrentCoin();
    const std::int64_t diamonds = progress().getCurrentDiamond();
    // A rise in either balance since the previous check counts as one credit, however large. A
    // negative m_nLastCoins means there is nothing to compare with yet.
    const bool credited = m_nLastCoins >= 0 && (coins > m_nLastCoins || diamonds > m_nLastDiamonds);
    m_nLastCoins = coins;
    m_nLastDiamonds = diamonds;

    std::map<const void*, int> onShow;
    for (ruvo::UIScreen* screen : screensOnStack()) {
        if (!isRewardDialog(screen)) {
            continue;
        }
        const auto before = m_credits.find(screen);
        int credits = before != m_credits.end() ? before->second : 0;
        // A credit is charged to each reward dialog on the stack. If coins go 100, 150, 200 over
        // three checks while one dialog shows, its count goes to 1 and then 2, and the second rise
        // is the fault.
        if (credited && ++credits > 1) {
            fault(frame, classNameOf(typeid(*screen)) + " credited a second time");
        }
        onShow[screen] = credits;
    }
    // Only dialogs still on the stack are carried over, so a later dialog reusing a freed address
    // starts again from no credits.
    m_credits.swap(onShow);
}

void Invariants::checkSavedProgress(std::uint64_t frame)
{
    const std::string path = engine::SettingsStore::instance().getFilePath();
    const std::int64_t stamp = modificationStamp(path);
    // The file is parsed only when its stamp has moved, which spares a read and two JSON parses on
    // the other frames.
    if (stamp == 0 || stamp == m_nLastSaveStamp) {
        return;
    }
    m_nLastSaveStamp = stamp;
    const std::string wrong = readSavedProgress(path);
    if (!wrong.empty()) {
        fault(frame, wrong);
    }
}

void Invariants::checkBooks(std::uint64_t frame)
{
    GamePlayLayer* layer = playLayerOnStack();
    GameLevelBuilder* builder = layer != nullptr ? layer->getGameLevelBuilder() : nullptr;
    const int booked = builder != nullptr ? builder->getEnemyActiveAmount() : 0;
    const int held = GameActorManager::getIntance()->getBoxCount();
    // Fewer booked than held is accepted; only a negative count or more booked than the run holds
    // is wrong. Without a builder nothing is compared, and a mismatch being timed is dropped.
    const bool wrong = builder != nullptr && (booked < 0 || booked > held);
    if (!wrong) {
        m_bBooksWrong = false;
        return;
    }
    if (!m_bBooksWrong) {
        m_bBooksWrong = true;
        m_booksWrongSince = frame;
    } else if (frame - m_booksWrongSince == kBooksFrames) {
        fault(frame, "the level builder books " + std::to_string(booked) + " live balls, the run holds " +
                         std::to_string(held));
    }
}

void Invariants::checkScreens(std::uint64_t frame)
{
    ruvo::UIManager* manager = ruvo::UIManager::getIntance();
    if (manager->getSceneStack().empty() || engine::Director::instance().getRunningScene() == nullptr) {
        fault(frame, "the scene stack is empty");
        return;
    }
    ruvo::UIScene* scene = manager->getNowScene();
    const void* focus = scene != nullptr ? scene->getFocus() : nullptr;
    // A change of focus, to or from null included, restarts the timer. This happens before the
    // m_bExpectLeaving test, so the time is tracked even when staying put is allowed.
    if (focus != m_pFocus) {
        m_pFocus = focus;
        m_focusSince = frame;
        return;
    }
    if (!m_bExpectLeaving || focus == nullptr) {
        return;
    }
    const bool inRun = dynamic_cast<const GamePlayLayer*>(static_cast<const engine::Node*>(focus)) != nullptr;
    // A run gets its own limit, apart from that of other screens. Equality makes this one fault
    // per stay on a screen.
    if (frame - m_focusSince == (inRun ? kStuckRunFrames : kStuckFrames)) {
        const auto* node = static_cast<const engine::Node*>(focus);
        fault(frame, classNameOf(typeid(*node)) + " kept the focus for " +
                         std::to_string(frame - m_focusSince) + " frames while the player tried to leave it");
    }
}

void Invariants::checkPlaces(std::uint64_t frame)
{
    std::vector<const engine::Node*> placed;
    if (engine::Scene* running = engine::Director::instance().getRunningScene()) {
        placed.push_back(running);
    }
    for (ruvo::UIScreen* screen : screensOnStack()) {
        placed.push_back(screen);
    }
    std::map<const void*, Place> kept;
    for (const engine::Node* node : placed) {
        // A node's home is its position when first seen here; later checks measure against that,
        // not against the previous frame.
        Place place = m_places.count(node) != 0 ? m_places[node] : Place{node->getPosition(), 0, false, true};
        const engine::Vec2 offset = node->getPosition() - place.home;
        const bool away = std::fabs(offset.x) > kPlaceTolerance || std::fabs(offset.y) > kPlaceTolerance;
        // The start is noted only on the step from home to away, so a node that keeps moving while
        // away does not restart its time. With a tolerance of 0.5, an offset of 0.5 on an axis is
        // still home and 0.6 is away.
        if (away && !place.away) {
            place.awaySince = frame;
        }
        place.away = away;
        if (away && frame - place.awaySince == kOffsetFrames) {
            fault(frame, classNameOf(typeid(*node)) + " stays moved by (" + std::to_string(offset.x) + ", " +
                             std::to_string(offset.y) + ") from its place");
        }
        kept[node] = place;
    }
    // Nodes no longer running or stacked are forgotten here, so one that returns takes its
    // position at that time as its new home.
    m_places.swap(kept);
}

void Invariants::checkLog(std::uint64_t frame)
{
    std::string errorLine;
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        // The swap takes the line and clears the member in one step under the lock, which lets the
        // sink catch the next error.
        errorLine.swap(m_firstErrorLine);
    }
    if (!errorLine.empty()) {
        fault(frame, "logged at error level: " + errorLine);
    }
}

} // namespace session
