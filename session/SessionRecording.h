#pragma once
// A recorded session: everything from outside that a run of the game depends on, so that the run
// can be played again frame for frame. The text form is documented in docs/sessions.md.
#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "framework/tools/MyTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace session {

/// One thing that reached the game before the frame `frame` (0: before the first frame) ran.
struct SessionEvent
{
    enum class Kind {
        Touch,      ///< a finger: phase, id, design position
        Key,        ///< a key going down or up
        Background, ///< the program went to the background
        Foreground, ///< and came back
        Video,      ///< the platform side's result of a rewarded video: watched or not
        Offer,      ///< from now on the platform side does (or does not) offer rewarded videos
        Clock,      ///< the local clock is set to `clock` (a day passing, a month's end)
    };

    std::uint64_t frame = 0;
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int touchId = 0;
    engine::Vec2 location;
    engine::KeyCode key = engine::KeyCode::Unknown;
    bool flag = false; ///< Key: pressed; Video: watched; Offer: offered
    ruvo::MyTime clock;
};

struct SessionRecording
{
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "velmora-session";

    std::uint32_t seed = 1;
    ruvo::MyTime startClock;       ///< the local clock at frame 0; it runs on with the frames
    std::string systemLanguage;    ///< what the platform side reported, "" for none
    std::string progress;          ///< the saved progress at the start (one JSON line), "" for none
    bool videosOffered = false;    ///< whether rewarded videos were offered at the start
    std::uint32_t hashEvery = 600; ///< frames between two state hashes of a replay
    std::vector<SessionEvent> events;
    std::uint64_t endFrame = 0; ///< the frames the session ran

    /// The header lines (everything before the first event).
    std::string headerText() const;
    static std::string eventLine(const SessionEvent& event);
    static std::string endLine(std::uint64_t endFrame);
    std::string toText() const;

    /// Reads a recording; on failure `error` says which line is wrong and why.
    static std::optional<SessionRecording> parse(const std::string& text, std::string& error);
    static std::optional<SessionRecording> load(const std::string& path, std::string& error);
};

/// "2027-1-31 23:59:50" form of a time (the milliseconds are left out); parse gives nullopt for
/// anything that is not such a date and time.
std::string clockText(const ruvo::MyTime& time);
std::optional<ruvo::MyTime> parseClock(const std::string& text);

} // namespace session
