// The recorded-session format: what is written reads back the same, and a file that is not a
// whole recording is refused with a line that says where and why.
#include "session/SessionRecording.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using session::SessionEvent;
using session::SessionRecording;

const std::string kHeader = "velmora-session 1\nseed 7\nclock 2027-1-31 23:59:50\nlanguage zh_CN\n"
                            "progress {\"m_nCurrentCoin\":5}\nvideos offered\nhash-every 30\nevents\n";

SessionEvent touchAt(std::uint64_t frame, engine::TouchPhase phase, float x, float y)
{
    SessionEvent event;
    event.frame = frame;
    event.kind = SessionEvent::Kind::Touch;
    event.phase = phase;
    event.location = engine::Vec2(x, y);
    return event;
}

// The values are picked to strain the format. The seed is above 2147483647 and needs all 32
// unsigned bits, the progress text has a space inside a value, and -3.0e-7 would vanish if written
// with a few fixed decimals. Frame 4 holds both a touch and a key, so events may share a frame as
// long as their order is kept.
TEST(SessionRecordingTest, WrittenTextReadsBackEventForEvent)
{
    SessionRecording written;
    written.seed = 4000000000u;
    written.startClock = *session::parseClock("2027-1-31 23:59:50");
    written.systemLanguage = "en_US.UTF-8";
    written.progress = R"({"m_nCurrentCoin":120,"m_sSelectLanagerName":"a b"})";
    written.videosOffered = true;
    written.hashEvery = 60;
    written.events.push_back(touchAt(3, engine::TouchPhase::Began, 768.123456f, 0.1f));
    written.events.push_back(touchAt(4, engine::TouchPhase::Cancelled, -3.0e-7f, 2047.99f));
    SessionEvent key;
    key.frame = 4;
    key.kind = SessionEvent::Kind::Key;
    key.key = engine::KeyCode::Back;
    key.flag = true;
    written.events.push_back(key);
    // Clock stays last in this list, because the check on events.back() below reads its month. The
    // flag is true for the video only, so the other kinds are written with it false.
    for (const auto kind :
         {SessionEvent::Kind::Background, SessionEvent::Kind::Foreground, SessionEvent::Kind::Video,
          SessionEvent::Kind::Offer, SessionEvent::Kind::Clock}) {
        SessionEvent event;
        event.frame = 9;
        event.kind = kind;
        event.flag = kind == SessionEvent::Kind::Video;
        event.clock = *session::parseClock("2027-2-1 0:0:5");
        written.events.push_back(event);
    }
    written.endFrame = 12;

    std::string error;
    const auto read = SessionRecording::parse(written.toText(), error);
    ASSERT_TRUE(read) << error;
    // Comparing the texts covers every field that is written, but a field missing from both would
    // go unnoticed. The checks on single values below close that gap for the ones they name.
    EXPECT_EQ(read->toText(), written.toText());
    EXPECT_EQ(read->seed, 4000000000u);
    EXPECT_EQ(read->progress, written.progress);
    // Stops the test on a mismatch, since the lines below index into the events.
    ASSERT_EQ(read->events.size(), written.events.size());
    // Positions come back to the last bit, so a replay touches exactly where the player did.
    EXPECT_EQ(read->events[0].location.x, 768.123456f);
    EXPECT_EQ(read->events[1].location.x, -3.0e-7f);
    EXPECT_EQ(read->events[2].key, engine::KeyCode::Back);
    // Month 2 can only come from the event's own clock; the recording starts in month 1.
    EXPECT_EQ(read->events.back().clock.m_nMonth, 2);
    EXPECT_EQ(read->endFrame, 12u);
}

// The header ends its lines with \n and the rest with \r\n, so both are met in one text. The blank
// line is then a lone \r, which must not be taken for an event. The end frame may equal the frame
// of the last event, here 5.
TEST(SessionRecordingTest, CommentsBlankLinesAndWindowsLineEndsAreRead)
{
    std::string error;
    const auto read =
        SessionRecording::parse(kHeader + "# a tap\r\n\r\n5 touch began 0 1 2\r\nend 5\r\n", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->systemLanguage, "zh_CN");
    EXPECT_EQ(read->events.size(), 1u);
}

// `said` is only a fragment of the expected message, looked up with find(), so wording after it
// may change freely. Cases without kHeader carry their own short header, which puts the faulty
// line at 2.
TEST(SessionRecordingTest, WhatIsNotAWholeRecordingIsRefusedWithItsLine)
{
    const struct
    {
        std::string text;
        std::string said;
    } cases[] = {
        {"", "line 1: not a recorded session"},
        {"\x89PNG\r\n\x1a\n", "line 1: not a recorded session"},
        {"{\"userdata\":\"x\"}\n", "line 1: not a recorded session"},
        {"velmora-session 2\nend 0\n", "line 1: a recording of version '2'"},
        {"velmora-session 1\nseed 1\n", "no 'events' line"},
        {kHeader + "5 touch began 0 1 2\n", "no 'end <frame>' line (cut short?)"},
        {kHeader + "5 touch began 0 1\nend 5\n", "line 9: a touch is"},
        {kHeader + "5 touch pressed 0 1 2\nend 5\n", "line 9: a touch needs a phase"},
        {kHeader + "5 touch began 0 1 2x\nend 5\n", "line 9: a touch needs"},
        {kHeader + "5 key space down\nend 5\n", "line 9: a key is"},
        {kHeader + "5 video maybe\nend 5\n", "line 9: a video result is"},
        {kHeader + "5 clock 2027-13-1 0:0:0\nend 5\n", "line 9: a clock is"},
        {kHeader + "5 jump\nend 5\n", "line 9: unknown event 'jump'"},
        {kHeader + "-5 background\nend 5\n", "line 9: an event begins with its frame number"},
        {kHeader + "5 background\n4 foreground\nend 5\n", "line 10: frame 4 comes after frame 5"},
        {kHeader + "5 background\nend 4\n", "line 10: frame 4 comes after frame 5"},
        {kHeader + "end 5\n6 background\n", "line 10: nothing may follow the end line"},
        {"velmora-session 1\nseed many\nevents\nend 0\n", "line 2: seed takes one whole number"},
        {"velmora-session 1\nhash-every 0\nevents\nend 0\n",
         "line 2: hash-every takes one whole number above 0"},
        {"velmora-session 1\nclock yesterday\nevents\nend 0\n", "line 2: the clock is"},
        {"velmora-session 1\nvolume 3\nevents\nend 0\n", "line 2: unknown header line 'volume'"},
    };
    for (const auto& each : cases) {
        // Made anew for each case, so a message from the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(SessionRecording::parse(each.text, error)) << each.text;
        EXPECT_NE(error.find(each.said), std::string::npos)
            << "said: " << error << "\nexpected: " << each.said;
    }
}

// There is no line to point at here, so the whole message is compared, path included.
TEST(SessionRecordingTest, AFileThatCannotBeOpenedIsNamed)
{
    std::string error;
    EXPECT_FALSE(SessionRecording::load("/nonexistent/folder/run.vsession", error));
    EXPECT_EQ(error, "cannot open /nonexistent/folder/run.vsession");
}

} // namespace
