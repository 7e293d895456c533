/*
 * Feeds outside events into the game at frame boundaries and writes each one down with the frame
 * it belongs to, m_stamp. Touches and keys go through the Director's input queue, which is
 * drained, recorded and refilled once the player has acted; background trips are recorded when the
 * host reports them. Video results from the platform wait under a lock for the next frame.
 * finish() closes the recording, after which record() writes nothing more.
 */
#include "session/SessionDriver.h"

#include "engine/scene/Director.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "platform/CommonInfo.h"
#include "platform/JniAdAbout.h"
#include "session/StateHash.h"

namespace session {

SessionDriver::SessionDriver(engine::Application& application, const SessionRecording& header,
                             AdAnswers answers)
    : m_application(application), m_header(header), m_answers(answers),
      m_clock(header.startClock, engine::Director::instance().getFrameInterval()),
      m_bVideosOffered(header.videosOffered)
{
    // Events are written out as they happen, so the copy needs only the header's fields.
    m_header.events.clear();
}

SessionDriver::~SessionDriver()
{
    detach();
}

void SessionDriver::attach()
{
    m_clock.install();
    ruvo::JniAdAbout::getIntance()->setStandIn(this);
    m_application.setHostObserver(this);
    m_bAttached = true;
}

void SessionDriver::detach()
{
    // An explicit detach() followed by the destructor takes things out just once. The clock stays
    // in until m_clock itself is destroyed.
    if (!m_bAttached) {
        return;
    }
    m_application.setHostObserver(nullptr);
    ruvo::JniAdAbout::getIntance()->setStandIn(nullptr);
    m_bAttached = false;
}

void SessionDriver::beforeFrame(std::uint64_t frame)
{
    m_stamp = frame;
    m_clock.setFrame(frame);
    if (!m_bStarted) {
        startSession();
    }
    // Printed before this frame's events are applied, so the hash shows what the earlier frames
    // left. With hashEvery 600 the lines come at frames 600, 1200 and so on; hashEvery must not be
    // 0.
    if (m_pHashOut != nullptr && frame > 0 && frame % m_header.hashEvery == 0) {
        printHash("frame", frame);
    }
    const bool atEnd = frame >= m_endFrame;
    if (!atEnd) {
        queuePlatformResults();
    }
    if (m_pPlayer != nullptr) {
        m_pPlayer->play(frame, *this);
    }
    // Has to follow play(), so that the player's touches and keys are in the queue beside the
    // window's.
    recordQueuedInput();
    if (atEnd) {
        finish();
        m_application.quit();
        return;
    }
    // A player that ends the session ends it before this frame runs.
    if (m_application.isQuitRequested()) {
        // m_stamp stays at this frame, so a finish() after the run writes it as the end: a quit
        // asked for before frame 500 gives 'end 500'.
        return;
    }
    // What happens between this frame and the next (the window's own background trips) belongs
    // to the next one.
    m_stamp = frame + 1;
}

void SessionDriver::startSession()
{
    m_bStarted = true;
    // After the launch, which seeds the generator from the clock.
    ruvo::MathTools::setTimeSeed(static_cast<long>(m_header.seed));
    // A recording from a window runs at the window's pace but with the same fixed step as its replay.
    engine::Director::instance().setFixedFrameStep(true);
    if (m_answers == AdAnswers::Platform) {
        // The platform's answer at the start goes into the header, not in as a change.
        m_header.systemLanguage = ruvo::Singleton<ruvo::CommonInfo>::getIntance()->systemLanguage;
        ruvo::JniAdAbout* ads = ruvo::JniAdAbout::getIntance();
        ads->setStandIn(nullptr);
        m_bVideosOffered = m_header.videosOffered = ads->getIsHasAD(ruvo::AdType::RewardVideo);
        ads->setStandIn(this);
    }
    if (m_pRecordOut != nullptr) {
        *m_pRecordOut << m_header.headerText();
        m_pRecordOut->flush();
    }
}

std::uint64_t SessionDriver::finish()
{
    // beforeFrame() finishes at the end frame and the owner may call again after the run; the
    // second call only returns the stored hash.
    if (m_bFinished) {
        return m_finalHash;
    }
    m_bFinished = true;
    // A session that ran no frame still gets its header before the end line.
    if (!m_bStarted) {
        startSession();
    }
    if (m_pRecordOut != nullptr) {
        *m_pRecordOut << SessionRecording::endLine(m_stamp);
        m_pRecordOut->flush();
    }
    m_finalHash = gameStateHash();
    if (m_pHashOut != nullptr) {
        *m_pHashOut << "end " << m_stamp << ' ' << hashText(m_finalHash) << '\n';
        m_pHashOut->flush();
    }
    return m_finalHash;
}

void SessionDriver::printHash(const char* label, std::uint64_t frame)
{
    *m_pHashOut << label << ' ' << frame << ' ' << hashText(gameStateHash()) << '\n';
}

void SessionDriver::record(SessionEvent event)
{
    // Nothing may follow the end line, as the parser refuses such a recording.
    if (m_pRecordOut == nullptr || m_bFinished) {
        return;
    }
    event.frame = m_stamp;
    *m_pRecordOut << SessionRecording::eventLine(event);
}

void SessionDriver::recordQueuedInput()
{
    if (m_pRecordOut == nullptr) {
        return;
    }
    engine::InputQueue& queue = engine::Director::instance().getInputQueue();
    // Taking the events empties the queue, so each one is pushed back in the same order for the
    // game to receive.
    for (const engine::InputEvent& input : queue.takeAll()) {
        SessionEvent event;
        if (input.kind == engine::InputEvent::Kind::Touch) {
            event.kind = SessionEvent::Kind::Touch;
            event.phase = input.phase;
            event.touchId = input.touchId;
            event.location = input.location;
            queue.pushTouch(input.phase, input.touchId, input.location);
        } else {
            event.kind = SessionEvent::Kind::Key;
            event.key = input.key;
            event.flag = input.pressed;
            queue.pushKey(input.key, input.pressed);
        }
        record(event);
    }
}

void SessionDriver::queuePlatformResults()
{
    std::vector<bool> results;
    {
        std::lock_guard<std::mutex> lock(m_platformLock);
        // The swap keeps the lock short. videoResult() calls into the game, and a result that
        // arrives meanwhile can be stored for the next frame.
        results.swap(m_platformResults);
    }
    for (const bool watched : results) {
        videoResult(watched);
    }
}

void SessionDriver::touch(engine::TouchPhase phase, int touchId, const engine::Vec2& at)
{
    // Recorded with the rest of the frame's queued input.
    engine::Director::instance().getInputQueue().pushTouch(phase, touchId, at);
}

void SessionDriver::key(engine::KeyCode key, bool pressed)
{
    engine::Director::instance().getInputQueue().pushKey(key, pressed);
}

void SessionDriver::background()
{
    // Not recorded here but in didEnterBackground(), so the player's trips and the window's own
    // take the same path and give one line each.
    m_application.enterBackground();
}

void SessionDriver::foreground()
{
    m_application.enterForeground();
}

void SessionDriver::didEnterBackground()
{
    SessionEvent event;
    event.kind = SessionEvent::Kind::Background;
    record(event);
}

void SessionDriver::willEnterForeground()
{
    SessionEvent event;
    event.kind = SessionEvent::Kind::Foreground;
    record(event);
}

void SessionDriver::videoResult(bool watched)
{
    SessionEvent event;
    event.kind = SessionEvent::Kind::Video;
    event.flag = watched;
    // Recorded before the game hears of it, so that events caused by the result come after it in
    // the recording.
    record(event);
    ruvo::JniAdAbout::getIntance()->watchVedioComplete(watched);
}

void SessionDriver::setVideosOffered(bool offered)
{
    // hasAd() comes through here on each platform answer; only a change makes an event.
    if (offered == m_bVideosOffered) {
        return;
    }
    m_bVideosOffered = offered;
    SessionEvent event;
    event.kind = SessionEvent::Kind::Offer;
    event.flag = offered;
    record(event);
}

void SessionDriver::setClock(const ruvo::MyTime& time)
{
    SessionEvent event;
    event.kind = SessionEvent::Kind::Clock;
    event.clock = time;
    record(event);
    m_clock.setTime(time);
}

bool SessionDriver::hasAd(ruvo::AdType /*type*/, bool platformAnswer)
{
    // With AdAnswers::Own the platform's answer is ignored, so a replay follows the recorded
    // offers on any machine.
    if (m_answers == AdAnswers::Platform) {
        setVideosOffered(platformAnswer);
    }
    return m_bVideosOffered;
}

void SessionDriver::didShowAd(ruvo::AdType /*type*/)
{
    ++m_nAdsShown;
}

void SessionDriver::platformVideoResult(bool watched)
{
    // A replay and the scripted player answer for the platform; a stray result is not theirs.
    if (m_answers == AdAnswers::Own) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_platformLock);
    m_platformResults.push_back(watched);
}

} // namespace session
