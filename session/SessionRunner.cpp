#include "session/SessionRunner.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/host/SettingsStore.h"
#include "engine/scene/Director.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/TimeTools.h"
#include "game/app/GameApplication.h"
#include "game/app/GameEntry.h"
#include "platform/CommonInfo.h"
#include "session/Invariants.h"
#include "session/SessionDriver.h"
#include "session/StateHash.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace session {
namespace {

namespace fs = std::filesystem;

/// The stored-settings key of the saved progress.
constexpr const char* kProgressKey = "userdata";
// The offscreen surface: the window's shape at a quarter of its side, so every frame is drawn but
// cheaply. The game's state does not depend on the surface's size, only on its shape.
constexpr int kViewWidth = 192;
constexpr int kViewHeight = 256;

/// Feeds a recording's events to the driver at their frames.
class ReplayPlayer : public SessionDriver::Player
{
  public:
    explicit ReplayPlayer(const SessionRecording& recording) : m_recording(recording) {}

    void play(std::uint64_t frame, SessionDriver& driver) override
    {
        const std::vector<SessionEvent>& events = m_recording.events;
        for (; m_next < events.size() && events[m_next].frame <= frame; ++m_next) {
            apply(events[m_next], driver);
        }
    }

  private:
    static void apply(const SessionEvent& event, SessionDriver& driver)
    {
        switch (event.kind) {
        case SessionEvent::Kind::Touch:
            driver.touch(event.phase, event.touchId, event.location);
            break;
        case SessionEvent::Kind::Key:
            driver.key(event.key, event.flag);
            break;
        case SessionEvent::Kind::Background:
            driver.background();
            break;
        case SessionEvent::Kind::Foreground:
            driver.foreground();
            break;
        case SessionEvent::Kind::Video:
            driver.videoResult(event.flag);
            break;
        case SessionEvent::Kind::Offer:
            driver.setVideosOffered(event.flag);
            break;
        case SessionEvent::Kind::Clock:
            driver.setClock(event.clock);
            break;
        }
    }

    const SessionRecording& m_recording;
    std::size_t m_next = 0;
};

/// A process set up for an offscreen session: a writable folder of its own holding the session's
/// starting progress, the platform's language as recorded, quiet audio, and the application with
/// an offscreen view. The folder goes when this does.
class OffscreenSession
{
  public:
    ~OffscreenSession()
    {
        if (!m_folder.empty()) {
            std::error_code error;
            fs::remove_all(m_folder, error);
        }
    }

    GameApplication* start(const SessionRecording& header, std::ostream& errors)
    {
        // Audio plays nowhere and never waits for a device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!makeFolder(errors)) {
            return nullptr;
        }
        engine::AssetFiles::instance().setWritablePath(m_folder);
        engine::SettingsStore& settings = engine::SettingsStore::instance();
        settings.reload();
        if (!header.progress.empty()) {
            settings.setStringForKey(kProgressKey, header.progress);
            settings.flush();
        }
        // As the platform side reported it; with no platform side here the launch keeps it.
        ruvo::Singleton<ruvo::CommonInfo>::getIntance()->systemLanguage = header.systemLanguage;

        GameApplication* application = gameEntry();
        engine::RunOptions run;
        run.unpaced = true;
        run.offscreen = true;
        application->setRunOptions(run);
        engine::Director& director = engine::Director::instance();
        if (director.getOpenGLView() == nullptr) {
            engine::OffscreenGLView* view =
                engine::OffscreenGLView::create(GameApplication::kViewName, kViewWidth, kViewHeight);
            if (view == nullptr) {
                errors << "no offscreen GL view can be made, so the session cannot run\n";
                return nullptr;
            }
            director.setOpenGLView(view);
        }
        return application;
    }

  private:
    bool makeFolder(std::ostream& errors)
    {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        std::string pattern = ((error ? fs::path("/tmp") : base) / "velmora-session-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            errors << "cannot make a writable folder for the session under " << pattern << '\n';
            return false;
        }
        m_folder = pattern;
        return true;
    }

    std::string m_folder;
};

} // namespace

// -- Recorder ------------------------------------------------------------------------------------

struct SessionRecorder::State
{
    std::ofstream file;
    std::uint32_t seed = 1;
    std::unique_ptr<SessionDriver> driver;
};

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, std::uint32_t seed,
                                                       std::ostream& errors)
{
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder());
    recorder->m_state = std::make_unique<State>();
    recorder->m_state->file.open(path, std::ios::binary | std::ios::trunc);
    if (!recorder->m_state->file) {
        errors << "cannot write the recording " << path << '\n';
        return nullptr;
    }
    recorder->m_state->seed = seed;
    return recorder;
}

SessionRecorder::~SessionRecorder() = default;

void SessionRecorder::attach(GameApplication& application)
{
    SessionRecording header;
    header.seed = m_state->seed;
    header.startClock = ruvo::TimeTools::getNowTime();
    header.progress = engine::SettingsStore::instance().getStringForKey(kProgressKey, "");
    m_state->driver =
        std::make_unique<SessionDriver>(application, header, SessionDriver::AdAnswers::Platform);
    m_state->driver->recordTo(&m_state->file);
    m_state->driver->attach();
}

void SessionRecorder::finish(std::ostream& out)
{
    if (m_state->driver) {
        m_state->driver->printHashesTo(&out);
        m_state->driver->finish();
        m_state->driver->detach();
    }
}

// -- Replay --------------------------------------------------------------------------------------

int replaySession(const std::string& path, std::uint32_t hashEvery, bool showState, std::ostream& out,
                  std::ostream& errors)
{
    std::string error;
    std::optional<SessionRecording> recording = SessionRecording::load(path, error);
    if (!recording) {
        errors << "cannot replay: " << error << '\n';
        return 2;
    }
    if (hashEvery != 0) {
        recording->hashEvery = hashEvery;
    }
    OffscreenSession process;
    GameApplication* application = process.start(*recording, errors);
    if (application == nullptr) {
        return 1;
    }
    SessionDriver driver(*application, *recording, SessionDriver::AdAnswers::Own);
    ReplayPlayer player(*recording);
    driver.setPlayer(&player);
    driver.printHashesTo(&out);
    driver.endAt(recording->endFrame);
    driver.attach();
    const int launched = application->run();
    driver.finish();
    driver.detach();
    if (showState) {
        out << describeGameState();
    }
    return launched;
}

// -- Scripted player -----------------------------------------------------------------------------

namespace {

// Two days before a month's end, so a week of daily gifts crosses it.
constexpr const char* kBotStartClock = "2027-1-29 9:0:0";
// A player who has come back: last seen two hours before the start (so the offline reward waits
// on the main menu), at the boss stage that opens the endless mode, with coins and diamonds to
// spend on upgrades, vehicles and revives.
constexpr const char* kBotStartProgress =
    R"({"m_bIsFristGoToGame":false,"m_cLastLoginTime":"1,29,7,0","m_nCurrentGeneralStage":15,)"
    R"("m_nCurrentCoin":20000,"m_nCurrentDiamond":2000})";
// Memory is measured from here on: the pictures, sounds and pools are all made by then.
constexpr double kWarmUpShare = 0.2;
// The memory curve of the report: a sample at the start and after each tenth of the frames.
constexpr std::uint64_t kMemorySamples = 10;

/// The resident memory of the process, in kB.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

/// The bot, plus the memory samples of the soak's report.
class MeasuredBot : public SessionDriver::Player
{
  public:
    MeasuredBot(GameBot& bot, const BotOptions& options)
        : m_bot(bot),
          m_warmUpFrame(static_cast<std::uint64_t>(static_cast<double>(options.frames) * kWarmUpShare)),
          m_warmUpSeconds(options.seconds * kWarmUpShare), m_drawEvery(std::max<std::uint64_t>(options.drawEvery, 1)),
          m_sampleEvery(std::max<std::uint64_t>(options.frames / kMemorySamples, 1)),
          m_started(std::chrono::steady_clock::now())
    {
    }

    void play(std::uint64_t frame, SessionDriver& driver) override
    {
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - m_started;
        const bool warm =
            frame >= m_warmUpFrame || (m_warmUpSeconds > 0.0 && played.count() >= m_warmUpSeconds);
        if (warm && m_startKilobytes == 0) {
            m_startKilobytes = residentKilobytes();
        }
        if (frame % m_sampleEvery == 0) {
            m_memoryCurve.emplace_back(frame, residentKilobytes());
        }
        engine::Director::instance().setDrawsFrames(frame % m_drawEvery == 0);
        m_bot.play(frame, driver);
    }

    long startKilobytes() const { return m_startKilobytes; }
    /// (frame, resident kB) at the start and after each tenth of the session's frames.
    const std::vector<std::pair<std::uint64_t, long>>& memoryCurve() const { return m_memoryCurve; }

  private:
    GameBot& m_bot;
    std::uint64_t m_warmUpFrame;
    double m_warmUpSeconds;
    std::uint64_t m_drawEvery;
    std::uint64_t m_sampleEvery;
    std::chrono::steady_clock::time_point m_started;
    long m_startKilobytes = 0;
    std::vector<std::pair<std::uint64_t, long>> m_memoryCurve;
};

void printFigures(const BotOptions& options, std::uint64_t framesRun, const BotFigures& figures,
                  const MeasuredBot& measured, std::ostream& out)
{
    out << "seed " << options.seed << (options.random ? " random" : " scripted") << '\n';
    out << "frames " << framesRun << '\n';
    out << "screens " << figures.screens.size() << ':';
    for (const std::string& screen : figures.screens) {
        out << ' ' << screen;
    }
    out << "\nscreens missing:";
    for (const std::string& screen : GameBot::everyScreen()) {
        if (figures.screens.count(screen) == 0) {
            out << ' ' << screen;
        }
    }
    out << "\nruns " << figures.runs << "\nstages won " << figures.stagesWon << "\nbosses beaten "
        << figures.bossesBeaten << "\nvideos " << figures.videosShown << '\n';
    out << "rss start " << measured.startKilobytes() << " kB end " << residentKilobytes() << " kB\n";
    out << "memory by frame (kB):";
    for (const auto& [frame, kilobytes] : measured.memoryCurve()) {
        out << ' ' << frame << ':' << kilobytes;
    }
    out << '\n';
}

} // namespace

int playBotSession(const BotOptions& options, const std::string& recordPath, std::ostream& out,
                   std::ostream& errors)
{
    SessionRecording header;
    header.seed = options.seed;
    header.startClock = *parseClock(kBotStartClock);
    header.progress = options.startProgressGiven ? options.startProgress : kBotStartProgress;
    header.systemLanguage = "en_US.UTF-8";
    header.videosOffered = true;
    std::ofstream recording;
    if (!recordPath.empty()) {
        recording.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recording) {
            errors << "cannot write the recording " << recordPath << '\n';
            return 2;
        }
    }
    OffscreenSession process;
    GameApplication* application = process.start(header, errors);
    if (application == nullptr) {
        return 1;
    }
    Invariants invariants(!options.random);
    GameBot bot(options, &invariants);
    MeasuredBot measured(bot, options);
    SessionDriver driver(*application, header, SessionDriver::AdAnswers::Own);
    driver.setPlayer(&measured);
    if (recording.is_open()) {
        driver.recordTo(&recording);
    }
    driver.endAt(options.frames);
    driver.attach();
    const int launched = application->run();
    const std::uint64_t finalHash = driver.finish();
    driver.detach();
    printFigures(options, driver.frame(), bot.figures(), measured, out);
    out << "end " << driver.frame() << ' ' << hashText(finalHash) << '\n';
    for (const std::string& broken : invariants.faults()) {
        errors << "invariant broken at " << broken << '\n';
    }
    if (invariants.broken()) {
        errors << "replay it: --bot" << (options.random ? " --random" : "") << " --seed " << options.seed
               << " --frames " << options.frames << '\n';
        return 1;
    }
    return launched;
}

} // namespace session
