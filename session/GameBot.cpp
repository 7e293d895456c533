/*
 * Plays the game unattended, sending touches, keys, clock changes and video answers through a
 * `SessionDriver`. `play` expects a rising frame number; it checks the invariants, records what is
 * on the screen, ends the session when the goal or the time limit is met, and then does the
 * frame's input. A tap already begun is finished first; otherwise the bot steers in a run and,
 * once its thinking time is over, takes the next action. These steps share one finger, kept in
 * `m_bFingerDown`, `m_finger` and `m_liftAt`, and one seeded random source.
 */
#include "session/GameBot.h"

#include "engine/scene/Director.h"
#include "engine/ui/ScrollingWidget.h"
#include "engine/ui/Widget.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActor.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GamePlayLayer.h"
#include "screens/UIDailyGifts.h"
#include "screens/UIGameOver.h"
#include "screens/UIRelive.h"
#include "screens/UISelectLevel.h"
#include "session/Invariants.h"
#include "session/StateHash.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

namespace session {
namespace {

// A person's pace: a look, then a tap, every third of a second to a second.
constexpr int kMinThinkFrames = 20;
constexpr int kMaxThinkFrames = 60;
// How long the platform side's video "plays", in frames.
constexpr int kMinVideoFrames = 60;
constexpr int kMaxVideoFrames = 180;
constexpr double kVideoWatched = 0.85;
// After this many actions on one screen the bot wants out: it presses back or taps the way out.
constexpr int kActionsBeforeLeaving = 25;
// The finger follows its ball every few frames, as a thumb does.
constexpr int kSteerEveryFrames = 3;
// A ball lower than this above the vehicle and nearer than the width beside it is about to land on
// it, in design units: a person steps aside.
constexpr float kDangerHeight = 420.0f;
constexpr float kDangerWidth = 380.0f;
// A goal reached, the session shows two seconds more of what follows.
constexpr std::uint64_t kFramesAfterGoal = 120;
constexpr int kDaysOfAWeek = 7;

GamePlayData& runRules()
{
    return *ruvo::Singleton<GamePlayData>::getIntance();
}

engine::Node* focusedScreen()
{
    ruvo::UIScene* scene = ruvo::UIManager::getIntance()->getNowScene();
    return scene != nullptr ? scene->getFocus() : nullptr;
}

/// The play layer of the run, on whichever scene of the stack it is (the revive offer covers it).
GamePlayLayer* runLayer()
{
    for (ruvo::UIScreen* screen : screensOnStack()) {
        if (auto* play = dynamic_cast<GamePlayLayer*>(screen)) {
            return play;
        }
    }
    return nullptr;
}

std::string screenName(engine::Node* focus)
{
    if (dynamic_cast<GamePlayLayer*>(focus) != nullptr) {
        return runRules().getCurrentMode() == GamePlayData::Endless ? "GamePlayLayer:endless"
                                                                    : "GamePlayLayer:general";
    }
    // `typeid` on the dereferenced pointer gives the class of the actual object, so `focus` must
    // not be null.
    return classNameOf(typeid(*focus));
}

template <class Visit> void forEachDescendant(engine::Node* node, const Visit& visit)
{
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

bool shownUpTo(engine::Node* node, engine::Node* screen)
{
    for (; node != nullptr; node = node->getParent()) {
        // A hidden parent hides its children, so the whole chain up to and including the screen
        // has to be visible. A node outside the screen gives false.
        if (!node->isVisible()) {
            return false;
        }
        if (node == screen) {
            return true;
        }
    }
    return false;
}

engine::Vec2 centreOf(engine::ui::Widget* widget)
{
    const engine::Size size = widget->getContentSize();
    return widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

/// Whether a finger on `at` reaches the widget: on the screen and inside every scrolling list
/// that holds it.
bool reachable(engine::ui::Widget* widget, const engine::Vec2& at)
{
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    const engine::Size size = engine::Director::instance().getVisibleSize();
    if (at.x < origin.x || at.y < origin.y || at.x > origin.x + size.width || at.y > origin.y + size.height) {
        return false;
    }
    // A button scrolled out of its list can still have its centre on the screen, but it cannot be
    // touched there, so each list above it is asked as well.
    for (engine::Node* node = widget->getParent(); node != nullptr; node = node->getParent()) {
        if (auto* list = dynamic_cast<engine::ui::ScrollingWidget*>(node)) {
            if (!list->hitTest(at)) {
                return false;
            }
        }
    }
    return widget->hitTest(at);
}

struct Choice
{
    engine::ui::Widget* widget;
    engine::Vec2 at;
};

/// How much more than another button a person taps this one.
double usualWeightOf(const std::string& name)
{
    // A run now and then; on the way, a look at the upgrades, the vehicles, the maps and the rest.
    if (name == "Button_Select_General") {
        // With this button, the endless one and one plain button on show and none tapped yet, the
        // chances are 3, 2 and 1 in 6.
        return 3.0;
    }
    if (name == "Button_Select_Endless") {
        return 2.0;
    }
    // They leave the game for a web page or a mail, or show a board with nothing on it.
    if (name == "Button_ContactUS" || name == "Button_FaceBook" || name == "Button_Ranking") {
        return 0.3;
    }
    return 1.0;
}

std::vector<Choice> tappableWidgets(engine::Node* screen)
{
    std::vector<Choice> choices;
    forEachDescendant(screen, [&](engine::Node* node) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget == nullptr || !widget->hasClickListener() || !widget->isTouchEnabled() ||
            !widget->isEnabled() || !shownUpTo(widget, screen)) {
            return;
        }
        const engine::Vec2 at = centreOf(widget);
        if (reachable(widget, at)) {
            choices.push_back({widget, at});
        }
    });
    return choices;
}

/// Where the screen's own back or close button is, if it has one.
std::optional<engine::Vec2> exitButtonOf(const std::vector<Choice>& choices)
{
    for (const Choice& choice : choices) {
        const std::string& name = choice.widget->getName();
        if (name == "Button_Back" || name == "Button_Close") {
            return choice.at;
        }
    }
    return std::nullopt;
}

/// Where on the screen an actor shows, in design units.
engine::Vec2 placeOnScreen(ruvo::GameActor& actor)
{
    engine::Node* place = actorPlace(actor);
    engine::Node* parent = place->getParent();
    // A position is in the parent's coordinates, so the parent converts it; without a parent it is
    // taken as it is.
    return parent != nullptr ? parent->convertToWorldSpace(place->getPosition()) : place->getPosition();
}

/// The live balls and the boss of the run, where they show.
std::vector<engine::Vec2> targets(engine::Node* layer, std::optional<engine::Vec2>& boss)
{
    std::vector<engine::Vec2> balls;
    forEachDescendant(layer, [&](engine::Node* node) {
        auto* actor = dynamic_cast<ruvo::GameActor*>(node);
        if (actor == nullptr || actor->getIsDead() || actor->getIsCanRemove()) {
            return;
        }
        // The boss is tested first, so an actor that passes both casts counts as the boss and not
        // as a ball.
        if (dynamic_cast<BossBoxActor*>(node) != nullptr) {
            boss = placeOnScreen(*actor);
        } else if (dynamic_cast<BoxActor*>(node) != nullptr) {
            balls.push_back(placeOnScreen(*actor));
        }
    });
    return balls;
}

/// Where a thumb would go: away from a ball about to land on the vehicle, else under the boss,
/// else under the lowest ball (the one to shoot first).
float steeringX(engine::Node* layer, const engine::Vec2& hero, float width)
{
    std::optional<engine::Vec2> boss;
    const std::vector<engine::Vec2> balls = targets(layer, boss);
    std::optional<engine::Vec2> lowest;
    for (const engine::Vec2& ball : balls) {
        if (!lowest || ball.y < lowest->y) {
            lowest = ball;
        }
    }
    // Take a ball at x 300, 400 above a vehicle at x 350, on a screen 720 wide: it is below 420
    // and within 380, and in the left half, so the target is 300 + 380 = 680. A ball at x 600
    // gives 220. Stepping towards the wider side leaves room to move, and the clamp holds the
    // target on the screen.
    if (lowest && lowest->y - hero.y < kDangerHeight && std::fabs(lowest->x - hero.x) < kDangerWidth) {
        const float away = lowest->x < width / 2.0f ? kDangerWidth : -kDangerWidth;
        return std::clamp(lowest->x + away, 0.0f, width);
    }
    if (boss) {
        return boss->x;
    }
    return lowest ? lowest->x : width / 2.0f;
}

} // namespace

double GameBot::weightOf(engine::Node* screen, const std::string& name) const
{
    using Goal = BotOptions::Goal;
    const Goal goal = m_options.goal;
    if (goal == Goal::None) {
        return usualWeightOf(name);
    }
    // With a goal the bot takes the shortest way: the run of the goal's mode, and revives.
    if (dynamic_cast<UISelectLevel*>(screen) != nullptr && goal != Goal::DailyWeek) {
        const char* mode = goal == Goal::EndlessProp ? "Button_Select_Endless" : "Button_Select_General";
        return name == mode ? 1.0 : 0.0;
    }
    if (goal == Goal::DailyWeek) {
        if (dynamic_cast<UISelectLevel*>(screen) != nullptr) {
            return name == "Button_Sign" ? 1.0 : 0.0;
        }
        // The conditional covers the whole `&&`: in the gifts screen anything but `Button_Click`
        // weighs 0, and on other screens every button weighs 1.
        return dynamic_cast<UIDailyGifts*>(screen) != nullptr && name != "Button_Click" ? 0.0 : 1.0;
    }
    if (dynamic_cast<UIRelive*>(screen) != nullptr && goal != Goal::GameOver) {
        // With these two and one other button untapped, the video is picked 50 times in 56. The
        // game-over goal skips this branch, so there the buttons weigh the same.
        return name == "Button_Play_Vedio" ? 50.0 : name == "Button_Buy" ? 5.0 : 1.0;
    }
    return 1.0;
}

bool GameBot::goalReached() const
{
    switch (m_options.goal) {
    case BotOptions::Goal::GameOver:
        return dynamic_cast<UIGameOver*>(focusedScreen()) != nullptr;
    case BotOptions::Goal::BossBeaten:
        return m_figures.bossesBeaten > 0;
    case BotOptions::Goal::EndlessProp:
        // The play layer must have the focus, so the closing two seconds start in the run and not
        // on a screen over it.
        return m_bPropSeen && dynamic_cast<GamePlayLayer*>(focusedScreen()) != nullptr;
    case BotOptions::Goal::VideoRevive:
        return runRules().getHavaUsePlayVedioRevival() &&
               dynamic_cast<GamePlayLayer*>(focusedScreen()) != nullptr;
    case BotOptions::Goal::DailyWeek:
        return m_nDailyClaims >= kDaysOfAWeek && dynamic_cast<UISelectLevel*>(focusedScreen()) != nullptr;
    case BotOptions::Goal::None:
        break;
    }
    return false;
}

bool GameBot::takeDailyStep(SessionDriver& driver, engine::Node* focus)
{
    // The two counters take turns: a claim makes it 1 against 0, the bot goes back to the menu and
    // moves the clock, and 1 against 1 lets it open the gifts again.
    const bool claimedToday = m_nDailyClaims > m_nDaysPassed;
    if (dynamic_cast<UIDailyGifts*>(focus) != nullptr && claimedToday) {
        pressBack(driver);
        return true;
    }
    if (dynamic_cast<UISelectLevel*>(focus) != nullptr && claimedToday) {
        // The next morning.
        ruvo::MyTime tomorrow = SessionClock::later(driver.clock().now(), 24 * 3600);
        // One day has been added already, so setting the hour lands on the next date: 23:30 on the
        // 4th becomes 10:00 on the 5th.
        tomorrow.m_nHour = 10;
        tomorrow.m_nMinute = 0;
        tomorrow.m_nSecond = 0;
        driver.setClock(tomorrow);
        ++m_nDaysPassed;
        return true;
    }
    return false;
}

std::optional<BotOptions::Goal> goalNamed(const std::string& name)
{
    using Goal = BotOptions::Goal;
    static const std::map<std::string, Goal> goals = {
        {"game-over", Goal::GameOver},       {"boss-beaten", Goal::BossBeaten},
        {"endless-prop", Goal::EndlessProp}, {"video-revive", Goal::VideoRevive},
        {"daily-week", Goal::DailyWeek},
    };
    const auto found = goals.find(name);
    // An unknown name gives nullopt, which keeps it apart from `Goal::None`, for which the table
    // has no name.
    return found != goals.end() ? std::optional<Goal>(found->second) : std::nullopt;
}

const std::set<std::string>& GameBot::everyScreen()
{
    // The play layer is listed once for each mode, spelled as `screenName` builds it.
    static const std::set<std::string> screens = {
        "UISelectLevel",
        "UIBuyPlane",
        "UISelectMap",
        "UISetting",
        "UIDailyGifts",
        "UIOfflineReward",
        "UIGamePause",
        "UIContinue",
        "UIRelive",
        "UIGameOver",
        "UINextLevel",
        "GamePlayLayer:general",
        "GamePlayLayer:endless",
    };
    return screens;
}

// The time limit runs from construction, not from the first frame. The same seed repeats the
// random sequence, while the time limit still depends on the real clock.
GameBot::GameBot(const BotOptions& options, Invariants* invariants)
    : m_options(options), m_pInvariants(invariants), m_random(options.seed),
      m_started(std::chrono::steady_clock::now())
{
}

bool GameBot::chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

int GameBot::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

void GameBot::play(std::uint64_t frame, SessionDriver& driver)
{
    if (m_pInvariants != nullptr) {
        // Checked before this frame's input is sent, so a broken rule ends the session in the
        // state that broke it, not in one changed by further input.
        m_pInvariants->check(frame);
        if (m_pInvariants->broken()) {
            driver.application().quit();
            return;
        }
    }
    observe();
    // Zero means not reached yet. The first frame is kept, so leaving the goal's screen later does
    // not put off the end.
    if (m_goalAt == 0 && goalReached()) {
        m_goalAt = frame;
    }
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - m_started;
    const bool outOfTime = m_options.seconds > 0.0 && played.count() >= m_options.seconds;
    // A goal reached at frame 500 ends the session at 620. With `seconds` at 0 there is no time
    // limit.
    if (outOfTime || (m_goalAt != 0 && frame >= m_goalAt + kFramesAfterGoal)) {
        driver.application().quit();
        return;
    }
    // Called ahead of the tap's early return, so a video is answered on time while a finger is
    // down.
    playPlatform(frame, driver);
    // While a tap is under way no other touch is sent; a second one would otherwise begin before
    // the first has ended.
    if (m_liftAt != 0) {
        finishTap(frame, driver);
        return;
    }
    engine::Node* focus = focusedScreen();
    if (auto* layer = dynamic_cast<GamePlayLayer*>(focus); layer != nullptr && !m_options.random) {
        steer(frame, driver, layer);
    }
    if (frame < m_nextAction) {
        return;
    }
    if (m_options.random) {
        actAtRandom(frame, driver);
    } else if (focus != nullptr) {
        act(frame, driver, focus);
    }
}

void GameBot::observe()
{
    engine::Node* focus = focusedScreen();
    if (focus != nullptr) {
        m_figures.screens.insert(screenName(focus));
    }
    observeRun();
    const ruvo::MyTime& lastDaily = ruvo::Singleton<UserData>::getIntance()->getLastDaily();
    // Month and day as one number, 5 March being 305, so a new date of the last claim shows up as
    // a change.
    const int dailyStamp = lastDaily.m_nMonth * 100 + lastDaily.m_nDay;
    if (dailyStamp != m_nLastDailyStamp) {
        // A negative stamp means none has been read yet: the first one is the starting point and
        // not a claim.
        m_nDailyClaims += m_nLastDailyStamp >= 0 ? 1 : 0;
        m_nLastDailyStamp = dailyStamp;
    }
}

void GameBot::observeRun()
{
    GamePlayLayer* layer = runLayer();
    if (layer == nullptr) {
        // Forgotten when the run is gone, so that a later layer at the same address still counts
        // as a new run.
        m_pRunLayer = nullptr;
        return;
    }
    // Since `runLayer` searches the whole stack, a screen laid over the run leaves the pointer
    // unchanged, and coming back does not count as another run.
    if (layer != m_pRunLayer) {
        m_pRunLayer = layer;
        ++m_figures.runs;
        m_nRunStage = runRules().getCurrentStage();
        m_nRunEndless = runRules().getCurrentEndlessStage();
        m_bosses.clear();
    }
    const bool endless = runRules().getCurrentMode() == GamePlayData::Endless;
    const int stage = endless ? runRules().getCurrentEndlessStage() : runRules().getCurrentStage();
    // Bound by reference, so the mode's own counter is updated below. Going from stage 4 to 6 adds
    // 2 wins; a lower stage adds none and becomes the new base.
    int& seen = endless ? m_nRunEndless : m_nRunStage;
    if (stage > seen) {
        m_figures.stagesWon += stage - seen;
    }
    seen = stage;
    forEachDescendant(layer, [this](engine::Node* node) {
        if (dynamic_cast<PropActor*>(node) != nullptr) {
            m_bPropSeen = true;
        }
        auto* boss = dynamic_cast<BossBoxActor*>(node);
        if (boss == nullptr) {
            return;
        }
        auto found = m_bosses.find(boss);
        // A boss enters the map when first seen alive, and its flag turns true on death. One that
        // is dead at first sight is left out, and a dead one staying in the tree is counted once.
        if (found == m_bosses.end()) {
            if (!boss->getIsDead()) {
                m_bosses.emplace(boss, false);
            }
        } else if (boss->getIsDead() && !found->second) {
            found->second = true;
            ++m_figures.bossesBeaten;
        }
    });
}

void GameBot::playPlatform(std::uint64_t frame, SessionDriver& driver)
{
    if (driver.adsShown() > m_nAdsSeen) {
        m_nAdsSeen = driver.adsShown();
        ++m_figures.videosShown;
        m_bVideoDue = true;
        m_videoDueAt = frame + static_cast<std::uint64_t>(between(kMinVideoFrames, kMaxVideoFrames));
    }
    if (m_bVideoDue && frame >= m_videoDueAt) {
        m_bVideoDue = false;
        driver.videoResult(m_options.goal != BotOptions::Goal::None || chance(kVideoWatched));
    }
}

void GameBot::finishTap(std::uint64_t frame, SessionDriver& driver)
{
    // Moves are sent one per frame and the lift waits for them: a drag of 5 steps begun at frame
    // 100 moves on 101 to 105 and ends on 106, although `m_liftAt` is 102.
    if (m_bDragging && m_nDragSteps > 0) {
        --m_nDragSteps;
        m_finger += m_dragStep;
        driver.touch(engine::TouchPhase::Moved, 0, m_finger);
        return;
    }
    if (frame < m_liftAt) {
        return;
    }
    m_liftAt = 0;
    m_bDragging = false;
    liftFinger(driver);
}

void GameBot::act(std::uint64_t frame, SessionDriver& driver, engine::Node* focus)
{
    // Set before the choices below, so each way out of this call is followed by a pause of 20 to
    // 60 frames.
    m_nextAction = frame + static_cast<std::uint64_t>(between(kMinThinkFrames, kMaxThinkFrames));
    m_nActionsOnFocus = focus == m_pLastFocus ? m_nActionsOnFocus + 1 : 0;
    m_pLastFocus = focus;
    if (chance(0.01)) {
        liftFinger(driver);
        driver.background();
        driver.foreground();
        return;
    }
    if (dynamic_cast<GamePlayLayer*>(focus) != nullptr) {
        // Now and then a pause, to look at the score or to answer the phone.
        if (chance(0.01)) {
            liftFinger(driver);
            pressBack(driver);
        }
        return;
    }
    // A finger still held from the run has to end its touch before a new one begins on this
    // screen.
    liftFinger(driver);
    useScreen(frame, driver, focus);
}

void GameBot::steer(std::uint64_t frame, SessionDriver& driver, engine::Node* layer)
{
    auto* play = static_cast<GamePlayLayer*>(layer);
    HeroActor* hero = play->getHeroActor();
    if (hero == nullptr || frame % kSteerEveryFrames != 0) {
        return;
    }
    const float width = engine::Director::instance().getVisibleSize().width;
    const engine::Vec2 heroAt = placeOnScreen(*hero);
    const engine::Vec2 at(steeringX(layer, heroAt, width), heroAt.y);
    // The finger stays down from one call to the next: the first touch is a Began, later ones are
    // Moved, until `liftFinger` ends it.
    driver.touch(m_bFingerDown ? engine::TouchPhase::Moved : engine::TouchPhase::Began, 0, at);
    m_bFingerDown = true;
    m_finger = at;
}

void GameBot::useScreen(std::uint64_t frame, SessionDriver& driver, engine::Node* focus)
{
    const bool mainMenu = dynamic_cast<UISelectLevel*>(focus) != nullptr;
    const bool wandering = m_options.goal == BotOptions::Goal::None;
    if (m_options.goal == BotOptions::Goal::DailyWeek && takeDailyStep(driver, focus)) {
        return;
    }
    if (wandering && mainMenu && chance(0.05)) {
        // A day (or part of one) passes before the player comes back.
        driver.setClock(SessionClock::later(driver.clock().now(), between(3600, 30 * 3600)));
        return;
    }
    if (wandering && chance(0.02)) {
        // When videos are off they are turned on; when on, they go off four times in five, since
        // the second test can keep them on.
        driver.setVideosOffered(!driver.videosOffered() || chance(0.2));
        return;
    }
    std::vector<Choice> choices = tappableWidgets(focus);
    if (m_nActionsOnFocus >= kActionsBeforeLeaving || choices.empty() || chance(0.08)) {
        // A screen may ignore the back key (the settings screen does): a player who keeps trying
        // to leave takes its own back or close button every other time.
        const std::optional<engine::Vec2> exit = exitButtonOf(choices);
        // From a count of 25 on, odd counts tap the button and even ones press back: 25 taps, 26
        // presses, 27 taps.
        if (exit && m_nActionsOnFocus >= kActionsBeforeLeaving && m_nActionsOnFocus % 2 == 1) {
            tapAt(frame, driver, *exit);
        } else {
            pressBack(driver);
        }
        return;
    }
    // Curious, as a new player is: what was tapped less is tapped sooner.
    const std::string screen = classNameOf(typeid(*focus));
    std::vector<double> weights;
    for (const Choice& choice : choices) {
        const std::string& name = choice.widget->getName();
        // A first lookup in `m_taps` creates a 0, so an untapped button keeps its full weight. One
        // of weight 3 tapped twice drops to 3 / 3 = 1, level with a plain untapped one.
        weights.push_back(weightOf(focus, name) / (1.0 + m_taps[screen + ':' + name]));
    }
    // `std::discrete_distribution` needs a weight above zero, so with none the bot waits for its
    // next turn.
    if (std::all_of(weights.begin(), weights.end(), [](double weight) { return weight <= 0.0; })) {
        return;
    }
    const Choice& pick =
        choices[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(m_random)];
    ++m_taps[screen + ':' + pick.widget->getName()];
    tapAt(frame, driver, pick.at);
}

void GameBot::actAtRandom(std::uint64_t frame, SessionDriver& driver)
{
    m_nextAction = frame + static_cast<std::uint64_t>(between(3, 40));
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    const engine::Size size = engine::Director::instance().getVisibleSize();
    const engine::Vec2 anywhere(origin.x + static_cast<float>(between(0, static_cast<int>(size.width))),
                                origin.y + static_cast<float>(between(0, static_cast<int>(size.height))));
    const int roll = between(0, 99);
    // Out of 100 equally likely rolls, 60 tap, 28 drag, 10 press back, one sends the game to the
    // background and back, and one switches the video offer.
    if (roll < 60) {
        tapAt(frame, driver, anywhere);
        // Replaces the two frames set by `tapAt`, so presses last from 1 to 8 frames.
        m_liftAt = frame + static_cast<std::uint64_t>(between(1, 8));
    } else if (roll < 88) {
        tapAt(frame, driver, anywhere);
        m_bDragging = true;
        m_nDragSteps = between(5, 20);
        m_dragStep = engine::Vec2(static_cast<float>(between(-60, 60)), static_cast<float>(between(-60, 60)));
    } else if (roll < 98) {
        pressBack(driver);
    } else if (roll == 98) {
        driver.background();
        driver.foreground();
    } else {
        driver.setVideosOffered(!driver.videosOffered());
    }
}

void GameBot::tapAt(std::uint64_t frame, SessionDriver& driver, const engine::Vec2& at)
{
    driver.touch(engine::TouchPhase::Began, 0, at);
    m_bFingerDown = true;
    m_finger = at;
    // From the next frame `play` hands over to `finishTap`, which lifts the finger once this frame
    // is reached.
    m_liftAt = frame + 2;
}

void GameBot::pressBack(SessionDriver& driver)
{
    driver.key(engine::KeyCode::Back, true);
    driver.key(engine::KeyCode::Back, false);
}

void GameBot::liftFinger(SessionDriver& driver)
{
    // Without this check an Ended could be sent for a touch that is not down; callers can
    // therefore call it without testing first.
    if (m_bFingerDown) {
        driver.touch(engine::TouchPhase::Ended, 0, m_finger);
        m_bFingerDown = false;
    }
}

} // namespace session
