#include "game/app/HelloWorld.h"

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "framework/tools/TimeTools.h"
#include "game/app/GameScreens.h"
#include "game/app/SharedSheets.h"
#include "game/data/CommonData.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"

namespace {

constexpr int kLastStep = 100;
// The tables are loaded before the first tick, so the steps pace the bar: 30 % load, 70 % steps.
constexpr float kLoadShare = 0.3f;
constexpr float kStepShare = 0.7f;
// Offline time shorter than this is a quick restart, not time away.
constexpr long kMinOfflineMinutes = 5;
constexpr const char* kDefaultLanguageCode = "en";

GameData* gameData()
{
    return ruvo::Singleton<GameData>::getIntance();
}

UserData* userData()
{
    return ruvo::Singleton<UserData>::getIntance();
}

long minutesIntoMonth(const ruvo::MyTime& time)
{
    return static_cast<long>(time.m_nDay) * 1440L + static_cast<long>(time.m_nHour) * 60L + time.m_nMinute;
}

} // namespace

HelloWorld* HelloWorld::create()
{
    return engine::make<HelloWorld>();
}

HelloWorld::~HelloWorld() = default;

bool HelloWorld::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    m_nStep = 0;
    m_bLeft = false;
    userData()->readSave();

    engine::ui::Widget* root = engine::ui::loadLayout("ui/Loading.csb");
    if (root == nullptr) {
        RUVO_LOG("init", "HelloWorld: the layout ui/Loading.csb cannot be loaded");
        return false;
    }
    addChild(root);
    m_pLoadingBar = root->findWidgetAs<engine::ui::LoadingBar>("ProgressLv");
    m_pProgressText = root->findWidgetAs<engine::ui::Text>("Label_Pro");
    if (m_pLoadingBar == nullptr || m_pProgressText == nullptr) {
        RUVO_LOG("init", "HelloWorld: ui/Loading.csb lacks ProgressLv or Label_Pro");
        return false;
    }
    m_pLoadingBar->setPercent(0.0f);
    m_pProgressText->setText("");
    schedule([this](float dt) { upLoadData(dt); }, kTickInterval, "upLoadData");

    // The ticks add the sheets without decoding their pictures, which only runs draw (a run wakes
    // them); the main menu's pictures and music are decoded off the main thread while the tables
    // load and the bar runs, so the frame that opens the menu does not decode them.
    SharedSheets::restPictures();
    GameScreens::prefetchMainMenuAssets();

    m_nLoadProgress = 0;
    m_bLoadDone = false;
    // The loader's worker thread has ended when this returns; its callbacks only store values.
    gameData()->initWithAsyn([this](bool ok) {
        m_nLoadProgress = 100;
        m_bLoadDone = ok;
    },
                             [this](int progress) { m_nLoadProgress = progress; });
    return true;
}

void HelloWorld::upLoadData(float /*dt*/)
{
    m_nStep += kStepPerTick;
    if (m_nStep > kLastStep - 1) {
        m_nStep = kLastStep;
    }
    const float shown = static_cast<float>(m_nLoadProgress) * kLoadShare + static_cast<float>(m_nStep) * kStepShare;
    m_pProgressText->setText(ruvo::StringTools::format("%.2f%%", shown));
    m_pLoadingBar->setPercent(shown);
    loadSheetsOfStep(m_nStep);

    if (m_nStep == kLastStep && m_bLoadDone && !m_bLeft) {
        m_bLeft = true;
        leaveForMenu();
    }
}

void HelloWorld::loadSheetsOfStep(int step)
{
    for (const SharedSheets::Step& due : SharedSheets::byStep()) {
        if (due.step == step) {
            for (const std::string& sheet : due.sheets) {
                engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
            }
        }
    }
}

void HelloWorld::leaveForMenu()
{
    UserData* progress = userData();
    if (!progress->getIsFirstGotoGame()) {
        progress->setOffineTime(computeOfflineMinutes(ruvo::TimeTools::getNowTime(), progress->getLastLoginTime()));
    }
    const std::string code = languageCodeOf(progress->getSelectLanagerName());
    gameData()->setLanguage(ruvo::StringTools::format("Text/lan/%s.txt", code.c_str()));
    menuCloseCallback(nullptr);
}

void HelloWorld::menuCloseCallback(engine::Ref* /*sender*/)
{
    ruvo::UILayer* menu = GameScreens::newMainMenu();
    if (menu == nullptr) {
        // Staying on the full bar is better than a black screen; the log says why.
        RUVO_LOG("menuCloseCallback", "HelloWorld: the main menu cannot be made");
        return;
    }
    ruvo::UIManager::getIntance()->openScene(menu, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
}

long HelloWorld::computeOfflineMinutes(const ruvo::MyTime& now, const ruvo::MyTime& lastLogin)
{
    const long most = static_cast<long>(CommonData::m_fOfflineTimeCountMax);
    if (now.m_nMonth != lastLogin.m_nMonth) {
        return most;
    }
    const long minutes = minutesIntoMonth(now) - minutesIntoMonth(lastLogin);
    if (minutes <= kMinOfflineMinutes) {
        return 0;
    }
    return minutes > most ? most : minutes;
}

std::string HelloWorld::languageCodeOf(const std::string& languageId)
{
    ruvo::ConfigFile* languages = gameData()->getLanguageConfig();
    ruvo::ConfigTable* row = languages != nullptr ? languages->getTable(languageId) : nullptr;
    // A row without a code would name no file at all and leave every text of the game empty.
    const std::string code = row != nullptr ? row->getString("text", "") : "";
    return code.empty() ? kDefaultLanguageCode : code;
}
