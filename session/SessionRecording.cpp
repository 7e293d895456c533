/*
 * Writes a recorded session as plain text lines and reads it back. The text is a version line,
 * named header lines, the line 'events', one line per event in frame order and a closing 'end'
 * line. The writers are separate pieces, so a running session can be written line by line, and
 * toText() joins them for a whole recording. Reading goes from load() or parse() through Parser,
 * which checks each line and reports the first fault with its line number. Writer and reader must
 * change together, or recordings no longer read back.
 */
#include "session/SessionRecording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace session {
namespace {

constexpr const char* kEventsLine = "events";

// One table serves both directions, so the names written and the names read cannot differ.
struct PhaseName
{
    engine::TouchPhase phase;
    const char* name;
};
// A phase without an entry here would be written with no name; its line would then have five
// words, and the reader wants six.
constexpr PhaseName kPhases[] = {
    {engine::TouchPhase::Began, "began"},
    {engine::TouchPhase::Moved, "moved"},
    {engine::TouchPhase::Ended, "ended"},
    {engine::TouchPhase::Cancelled, "cancelled"},
};

/// Nine significant digits give every float back exactly.
std::string floatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string keyText(engine::KeyCode key)
{
    // Back goes by name, other keys by their number in KeyCode, so renumbering that enum changes
    // what older recordings mean.
    return key == engine::KeyCode::Back ? "back" : std::to_string(static_cast<int>(key));
}

std::optional<engine::KeyCode> parseKey(const std::string& text)
{
    if (text == "back") {
        return engine::KeyCode::Back;
    }
    try {
        std::size_t used = 0;
        const int code = std::stoi(text, &used);
        // stoi stops at the first character that is no digit, so '65x' would pass as 65 without
        // the length check. The range check comes before the cast to KeyCode.
        if (used == text.size() && code > 0 && code <= static_cast<int>(engine::KeyCode::Z)) {
            return static_cast<engine::KeyCode>(code);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::uint64_t> parseCount(const std::string& text)
{
    // Eighteen digits always fit in 64 bits, so stoull cannot throw here. Signs are refused along
    // with other characters that are not digits.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) {
        return std::nullopt;
    }
    return std::stoull(text);
}

std::optional<float> parseFloat(const std::string& text)
{
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        // The whole word must be used up: '1.5px' stops after three characters and is refused. A
        // word without a number makes stof throw, which ends in nullopt too.
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// The rest of the line after the first word and one space.
std::string restAfterWord(const std::string& line)
{
    // Keeps the spaces inside the value, which words() would lose. A name with nothing after it
    // gives an empty value.
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

/// Reads the words of an event line after its frame number; an empty text on success, else why not.
std::string parseEventBody(const std::vector<std::string>& w, SessionEvent& event)
{
    // The caller makes sure that there are at least two words; w[0] is the frame number.
    const std::string& kind = w[1];
    if (kind == "touch") {
        if (w.size() != 6) {
            return "a touch is '<frame> touch <phase> <id> <x> <y>'";
        }
        bool known = false;
        for (const PhaseName& phase : kPhases) {
            if (w[2] == phase.name) {
                event.phase = phase.phase;
                known = true;
            }
        }
        const auto id = parseCount(w[3]);
        const auto x = parseFloat(w[4]);
        const auto y = parseFloat(w[5]);
        if (!known || !id || *id > 64 || !x || !y) {
            return "a touch needs a phase (began, moved, ended, cancelled), a finger id 0-64 and two numbers";
        }
        event.kind = SessionEvent::Kind::Touch;
        event.touchId = static_cast<int>(*id);
        event.location = engine::Vec2(*x, *y);
        return "";
    }
    if (kind == "key") {
        // The word count is tested first. With another count key stays empty, and the check below
        // stops before it reads w[3].
        const auto key = w.size() == 4 ? parseKey(w[2]) : std::nullopt;
        if (!key || (w[3] != "down" && w[3] != "up")) {
            return "a key is '<frame> key <back or code> <down or up>'";
        }
        event.kind = SessionEvent::Kind::Key;
        event.key = *key;
        event.flag = w[3] == "down";
        return "";
    }
    if ((kind == "background" || kind == "foreground") && w.size() == 2) {
        event.kind = kind == "background" ? SessionEvent::Kind::Background : SessionEvent::Kind::Foreground;
        return "";
    }
    if (kind == "video") {
        if (w.size() != 3 || (w[2] != "watched" && w[2] != "failed")) {
            return "a video result is '<frame> video <watched or failed>'";
        }
        event.kind = SessionEvent::Kind::Video;
        event.flag = w[2] == "watched";
        return "";
    }
    if (kind == "offer") {
        if (w.size() != 3 || (w[2] != "yes" && w[2] != "no")) {
            return "an offer is '<frame> offer <yes or no>'";
        }
        event.kind = SessionEvent::Kind::Offer;
        event.flag = w[2] == "yes";
        return "";
    }
    if (kind == "clock") {
        // words() split date and time apart; one space joins them again for parseClock().
        const auto clock = w.size() == 4 ? parseClock(w[2] + " " + w[3]) : std::nullopt;
        if (!clock) {
            return "a clock is '<frame> clock <year>-<month>-<day> <hour>:<minute>:<second>'";
        }
        event.kind = SessionEvent::Kind::Clock;
        event.clock = *clock;
        return "";
    }
    return "unknown event '" + kind + "'";
}

// Reads one recording and is then used up: the line number, the last frame and the two flags are
// not reset. It works in two stages, header lines until 'events', then event lines until 'end'.
class Parser
{
  public:
    explicit Parser(std::string& error) : m_error(error) {}

    std::optional<SessionRecording> run(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        // Compared word by word, so a carriage return at the end of this line does not matter.
        if (!std::getline(in, line) ||
            words(line) != std::vector<std::string>{SessionRecording::kMagic, "1"}) {
            // Asks only whether the line begins with the magic word and a space, which tells a
            // recording of another version from some other file.
            const bool otherVersion = line.rfind(std::string(SessionRecording::kMagic) + " ", 0) == 0;
            m_error = otherVersion
                          ? "line 1: a recording of version '" + restAfterWord(line) +
                                "', this program reads version " + std::to_string(SessionRecording::kVersion)
                          : std::string("line 1: not a recorded session (it must begin with '") +
                                SessionRecording::kMagic + " 1')";
            return std::nullopt;
        }
        m_lineNumber = 1;
        while (std::getline(in, line)) {
            ++m_lineNumber;
            // The file is read as raw bytes, so lines ending in CR LF still carry the CR here. It
            // would otherwise become part of the language or progress value.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Skipped lines are still counted, so the line number in a message matches the one in
            // an editor.
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (!(m_inEvents ? eventOrEnd(line) : header(line))) {
                return std::nullopt;
            }
        }
        // A missing end line is a fault, so a file cut off between two events is refused rather
        // than replayed as a shorter session.
        if (!m_inEvents || !m_ended) {
            return fail(m_inEvents ? "the recording has no 'end <frame>' line (cut short?)"
                                   : "the recording has no 'events' line");
        }
        return m_recording;
    }

  private:
    // Returns nullopt so that run() can hand it straight on; the bool methods call it for the
    // message and then return false.
    std::nullopt_t fail(const std::string& why)
    {
        m_error = "line " + std::to_string(m_lineNumber) + ": " + why;
        return std::nullopt;
    }

    // Handles one line before 'events'. The lines may come in any order and may be left out, in
    // which case the field keeps its default; of a repeated line the last one counts.
    bool header(const std::string& line)
    {
        const std::vector<std::string> w = words(line);
        const std::string& name = w.at(0);
        if (name == kEventsLine && w.size() == 1) {
            m_inEvents = true;
            return true;
        }
        if (name == "seed" || name == "hash-every") {
            const auto value = w.size() == 2 ? parseCount(w[1]) : std::nullopt;
            // parseCount() lets 18 digits through, so the 32-bit bound is checked before the cast.
            // A hash interval of 0 is refused because the driver takes the frame number modulo it.
            if (!value || *value > 0xFFFFFFFFu || (name == "hash-every" && *value == 0)) {
                fail(name + " takes one whole number" + (name == "seed" ? "" : " above 0"));
                return false;
            }
            (name == "seed" ? m_recording.seed : m_recording.hashEvery) = static_cast<std::uint32_t>(*value);
            return true;
        }
        if (name == "clock") {
            const auto clock = parseClock(restAfterWord(line));
            if (!clock) {
                fail("the clock is '<year>-<month>-<day> <hour>:<minute>:<second>'");
                return false;
            }
            m_recording.startClock = *clock;
            return true;
        }
        if (name == "language" || name == "progress") {
            (name == "language" ? m_recording.systemLanguage : m_recording.progress) = restAfterWord(line);
            return true;
        }
        if (name == "videos" && w.size() == 2 && (w[1] == "offered" || w[1] == "none")) {
            m_recording.videosOffered = w[1] == "offered";
            return true;
        }
        fail("unknown header line '" + name + "'");
        return false;
    }

    bool eventOrEnd(const std::string& line)
    {
        const std::vector<std::string> w = words(line);
        if (m_ended) {
            fail("nothing may follow the end line");
            return false;
        }
        // For 'end 500' the number is the second word, otherwise the first. A bare 'end' is itself
        // tried as a number and fails, so past this point a line starting with 'end' has its
        // frame.
        const auto frame = parseCount(w.at(0) == "end" && w.size() == 2 ? w[1] : w[0]);
        if (!frame) {
            fail("an event begins with its frame number");
            return false;
        }
        // Equal frames are allowed, since one frame can have several events and the end frame may
        // have some too. After an event at frame 120, one at 119 is refused.
        if (*frame < m_lastFrame) {
            fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(m_lastFrame));
            return false;
        }
        m_lastFrame = *frame;
        if (w[0] == "end") {
            m_recording.endFrame = *frame;
            m_ended = true;
            return true;
        }
        // parseEventBody() reads the second word without a check of its own.
        if (w.size() < 2) {
            fail("an event needs a kind after its frame number");
            return false;
        }
        SessionEvent event;
        event.frame = *frame;
        const std::string why = parseEventBody(w, event);
        if (!why.empty()) {
            fail(why);
            return false;
        }
        m_recording.events.push_back(event);
        return true;
    }

    // Belongs to the caller and must outlive the parser; it is written only on a fault.
    std::string& m_error;
    SessionRecording m_recording;
    int m_lineNumber = 0;
    bool m_inEvents = false;
    bool m_ended = false;
    std::uint64_t m_lastFrame = 0;
};

} // namespace

// Whole seconds without leading zeros, so five past nine is written as 9:5:0. parseClock() reads
// numbers of any width.
std::string clockText(const ruvo::MyTime& time)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", time.m_nYear, time.m_nMonth, time.m_nDay,
                  time.m_nHour, time.m_nMinute, time.m_nSecond);
    return text;
}

std::optional<ruvo::MyTime> parseClock(const std::string& text)
{
    ruvo::MyTime time;
    char tail = 0;
    // The final %c catches anything left over: a clean text fills six fields, one with a tail
    // fills seven, and a short one fewer. Only six is accepted.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &time.m_nYear, &time.m_nMonth, &time.m_nDay,
                    &time.m_nHour, &time.m_nMinute, &time.m_nSecond, &tail) != 6) {
        return std::nullopt;
    }
    // sscanf takes any integer, so ranges are checked here. From 1970 on, the epoch seconds that
    // SessionClock counts from are not negative.
    const bool valid = time.m_nYear >= 1970 && time.m_nYear <= 9999 && time.m_nMonth >= 1 &&
                       time.m_nMonth <= 12 && time.m_nDay >= 1 && time.m_nDay <= 31 && time.m_nHour >= 0 &&
                       time.m_nHour <= 23 && time.m_nMinute >= 0 && time.m_nMinute <= 59 &&
                       time.m_nSecond >= 0 && time.m_nSecond <= 59;
    return valid ? std::optional<ruvo::MyTime>(time) : std::nullopt;
}

// Ends with the 'events' line, so event lines can be appended straight after it.
std::string SessionRecording::headerText() const
{
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n';
    out << "seed " << seed << '\n';
    out << "clock " << clockText(startClock) << '\n';
    out << "language " << systemLanguage << '\n';
    // The progress must hold no line break, because the reader takes one line and would read the
    // rest as further header lines.
    out << "progress " << progress << '\n';
    out << "videos " << (videosOffered ? "offered" : "none") << '\n';
    out << "hash-every " << hashEvery << '\n';
    out << kEventsLine << '\n';
    return out.str();
}

// Needs nothing but the event, so the driver can write each one as it happens. The words must be
// those parseEventBody() expects.
std::string SessionRecording::eventLine(const SessionEvent& event)
{
    std::string line = std::to_string(event.frame) + ' ';
    switch (event.kind) {
    case SessionEvent::Kind::Touch:
        line += "touch ";
        for (const PhaseName& phase : kPhases) {
            if (phase.phase == event.phase) {
                line += phase.name;
            }
        }
        // Finger 0 put down at (412.5, 300) before frame 120 gives '120 touch began 0 412.5 300'.
        line += ' ' + std::to_string(event.touchId) + ' ' + floatText(event.location.x) + ' ' +
                floatText(event.location.y);
        break;
    case SessionEvent::Kind::Key:
        line += "key " + keyText(event.key) + (event.flag ? " down" : " up");
        break;
    case SessionEvent::Kind::Background:
        line += "background";
        break;
    case SessionEvent::Kind::Foreground:
        line += "foreground";
        break;
    case SessionEvent::Kind::Video:
        line += event.flag ? "video watched" : "video failed";
        break;
    case SessionEvent::Kind::Offer:
        line += event.flag ? "offer yes" : "offer no";
        break;
    case SessionEvent::Kind::Clock:
        line += "clock " + clockText(event.clock);
        break;
    }
    return line + '\n';
}

std::string SessionRecording::endLine(std::uint64_t frame)
{
    return "end " + std::to_string(frame) + '\n';
}

// For the text to read back, the events must be in frame order and endFrame must not be below the
// last of them.
std::string SessionRecording::toText() const
{
    std::string text = headerText();
    for (const SessionEvent& event : events) {
        text += eventLine(event);
    }
    return text + endLine(endFrame);
}

std::optional<SessionRecording> SessionRecording::parse(const std::string& text, std::string& error)
{
    return Parser(error).run(text);
}

std::optional<SessionRecording> SessionRecording::load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto recording = parse(text.str(), error);
    if (!recording) {
        error = path + ": " + error;
    }
    return recording;
}

} // namespace session
