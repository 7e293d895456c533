/*
 * Checks that settings outlast a reopen, a killed process, a damaged file and several writing
 * threads. A value set on the shared SettingsStore is written to settings.json by a thread of the
 * store; flush() waits for that, and reload() reads the file anew, so a test sets, reloads and
 * compares. To see who waits for the disk, the program defines its own fsync, which passes each
 * call through FsyncGate before the real one. The tests also list the folder, since left-over
 * temporary files and copies kept aside are part of the result.
 */
#include "engine/host/SettingsStore.h"

#include "engine/base/Utf8.h"

#include "engine/host/AssetFiles.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Holds back the disk's answer to fsync, to see who waits for it. While held, a sync from any
/// thread but the holder's waits (a bounded while) for release(); the holder's own syncs pass and
/// are counted.
class FsyncGate
{
public:
    static FsyncGate& instance()
    {
        static FsyncGate gate;
        return gate;
    }

    void hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holder = std::this_thread::get_id();
        m_held = true;
        m_holderSyncs = 0;
        m_waiting = 0;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held = false;
        }
        m_changed.notify_all();
    }
    int holderSyncs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_holderSyncs;
    }
    bool someoneWaits()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waiting > 0;
    }

    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_held) {
            return;
        }
        // The holder is the thread that will call release(); making it wait too would leave both
        // stuck until the time runs out.
        if (std::this_thread::get_id() == m_holder) {
            ++m_holderSyncs;
            return;
        }
        // Counted under the lock, which only the wait gives up, so someoneWaits() cannot see the
        // thread before it is in the wait.
        ++m_waiting;
        // The bound lets the program go on if release() is never reached; the condition guards
        // against waking without cause.
        m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return !m_held; });
        --m_waiting;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread::id m_holder;
    bool m_held = false;
    int m_holderSyncs = 0;
    int m_waiting = 0;
};

} // namespace

// Being defined in the program itself, this is found before the C library's fsync, so the store's
// syncs come here too. It needs C linkage to have the same name.
extern "C" int fsync(int fd)
{
    using Sync = int (*)(int);
    // RTLD_NEXT asks for the next definition after this one, the real one; a plain look-up could
    // find this function again and recurse without end.
    static const auto realSync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    FsyncGate::instance().pass();
    return realSync(fd);
}

namespace {

// Every test gets a writable folder of its own and a store opened from it.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path comes first, because reload() reads from it.
        engine::AssetFiles::instance().setWritablePath(m_folder.path());
        engine::SettingsStore::instance().reload();
    }
    void TearDown() override
    {
        // Moves the store off the folder while it still exists: m_folder is destroyed with the
        // fixture, after TearDown.
        engine::AssetFiles::instance().setWritablePath("");
        engine::SettingsStore::instance().reload();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    std::string settingsPath() const { return m_folder.path() + "settings.json"; }

    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is not defined; sorted, settings.json comes before the longer names that
        // begin with it, which the tests rely on when they index the list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string readAll(const std::string& path)
    {
        std::string content;
        std::string reason;
        engine::AssetFiles::readFile(path, content, reason);
        return content;
    }

    velmora_test::TempFolder m_folder;
};

// A large value whose every byte tells which save wrote it, so a torn file cannot pass for a whole one.
std::string generationValue(int generation)
{
    // Generation 3 gives "<3><3><3>...": 87382 marks make 262146 bytes, the first length not below
    // 256 * 1024, and "end" follows. The end mark shows a value cut exactly between two marks.
    const std::string mark = "<" + std::to_string(generation) + ">";
    std::string value;
    while (value.size() < 256 * 1024) {
        value += mark;
    }
    return value + "end";
}

// The generation whose marks open the stored value, or -1. A poll can miss any number of saves,
// so the caller compares generations instead of looking for one in particular.
int savedGeneration(const std::string& fileText)
{
    const std::size_t open = fileText.find('<');
    const std::size_t close = fileText.find('>', open);
    if (open == std::string::npos || close == std::string::npos) {
        return -1;
    }
    const std::string digits = fileText.substr(open + 1, close - open - 1);
    // At most nine digits reach stoi, which therefore cannot overflow an int or throw on other
    // characters.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
        return -1;
    }
    return std::stoi(digits);
}

// Finds the generation from the first mark, then compares the whole value with a fresh one. The
// closing bracket is part of the mark, so <1> does not match a value of <12>. A value that opens
// with no mark, such as an empty one, runs through the loop and gives false.
bool isWholeGeneration(const std::string& value)
{
    for (int generation = 0; generation < 1000000; ++generation) {
        const std::string mark = "<" + std::to_string(generation) + ">";
        if (value.compare(0, mark.size(), mark) == 0) {
            return value == generationValue(generation);
        }
    }
    return false;
}

} // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReopenByteForByte)
{
    const std::string save = R"({"m_nCurrentCoin":120,"m_sSelectLanagerName":"scn"})";
    // The explicit length of 38 keeps the zero byte and the four characters after it.
    const std::string awkward("line one\nline \"two\"\r\n\\ \x01 \xC3\xA9\xF0\x9F\x8E\xB2, \0 nul", 38);
    store().setStringForKey("userdata", save);
    store().setStringForKey("rank", awkward);
    store().setStringForKey("名前", "値");

    // No flush comes first: a reload has to give back values whose write may still be under way.
    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", ""), save);
    EXPECT_EQ(store().getStringForKey("rank", ""), awkward);
    EXPECT_EQ(store().getStringForKey("名前", ""), "値");
    EXPECT_EQ(store().getStringForKey("absent", "fallback"), "fallback");
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, AStoreReturnsBeforeTheDiskAnswersAndTheWritesKeepTheirOrder)
{
    store().setStringForKey("userdata", "old");
    // "old" must be on the disk before the gate closes, or its own sync would be the one held
    // back.
    ASSERT_TRUE(store().flush());
    FsyncGate& gate = FsyncGate::instance();
    gate.hold();

    store().setStringForKey("userdata", "new");
    EXPECT_EQ(gate.holderSyncs(), 0) << "the caller waited for the disk";
    // The result is only asserted after release(), so a failure cannot leave the gate closed for
    // the writer.
    const bool writing = velmora_test::waitUntil([&gate] { return gate.someoneWaits(); });
    // Until the write is through, the file is the old one, whole.
    EXPECT_NE(readAll(settingsPath()).find("\"old\""), std::string::npos);
    store().setStringForKey("userdata", "newer");
    store().setStringForKey("userdata", "newest");
    gate.release();
    ASSERT_TRUE(writing) << "no write reached the disk";

    EXPECT_TRUE(store().flush());
    EXPECT_NE(readAll(settingsPath()).find("\"newest\""), std::string::npos) << "an earlier write came last";
    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", ""), "newest");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, APartialSaveLeftByACrashKeepsTheOldContent)
{
    store().setStringForKey("userdata", "old progress");
    // What a save killed between its write and its rename leaves behind.
    m_folder.write("settings.json.tmp.Ab12Cd", "{\n  \"userdata\" : \"new prog");

    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", ""), "old progress");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, AProcessKilledWhileSavingLeavesAWholeFile)
{
    store().setStringForKey("userdata", generationValue(0));
    // The fork copies no thread but this one: the store's writer is idle first, so that no lock
    // it held (the allocator's, say) stays locked in the child.
    ASSERT_TRUE(store().flush());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never leaves this loop, so it runs nothing of the test below; only the kill
        // ends it.
        for (int generation = 1;; ++generation) {
            store().setStringForKey("userdata", generationValue(generation));
        }
    }

    // Let the child complete a few saves so the kill lands in the middle of a later one.
    const bool savedSeveral = velmora_test::waitUntil(
        [this] { return savedGeneration(readAll(settingsPath())) >= 3; }, {}, std::chrono::seconds(60));
    // Killed before the assertion, so a failed wait leaves no child saving for ever.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can write nothing more, so the file read next is final.
    waitpid(child, &status, 0);
    ASSERT_TRUE(savedSeveral) << "the child never saved";

    store().reload();
    EXPECT_TRUE(isWholeGeneration(store().getStringForKey("userdata", "")));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndReported)
{
    const std::string torn = "{\n  \"userdata\" : \"half a sa";
    m_folder.write("settings.json", torn);
    velmora_test::ConsoleCapture console;

    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", "none"), "none");
    EXPECT_TRUE(console.contains("could not be read"));
    auto names = filesInFolder();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("settings.json.unreadable-", 0), 0u) << names[0];
    EXPECT_EQ(readAll(m_folder.path() + names[0]), torn);

    store().setStringForKey("userdata", "fresh");
    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", ""), "fresh");
    EXPECT_EQ(filesInFolder().size(), 2u);
}

TEST_F(SettingsStoreTest, AFileNestedPastTheJsonReadersLimitIsMovedAsideNotAborting)
{
    // Nested 1001 deep, the JSON reader threw and the program aborted at every start.
    const std::string deep = R"({"userdata": )" + std::string(1001, '[') + std::string(1001, ']') + "}";
    // The object and 1001 arrays make 1002 levels, well past the limit of 256 that the message
    // names.
    m_folder.write("settings.json", deep);
    velmora_test::ConsoleCapture console;

    store().reload();
    EXPECT_TRUE(console.contains("nested deeper than 256 levels"));
    const auto names = filesInFolder();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("settings.json.unreadable-", 0), 0u) << names[0];
    EXPECT_EQ(readAll(m_folder.path() + names[0]), deep);
}

TEST_F(SettingsStoreTest, MembersThatAreNotTextsAreKeptInACopyBeforeTheFileIsWrittenOver)
{
    const std::string stored = R"({"userdata": "kept", "count": 3, "nested": {"a": "b"}})";
    m_folder.write("settings.json", stored);
    velmora_test::ConsoleCapture console;

    store().reload();
    EXPECT_EQ(store().getStringForKey("userdata", ""), "kept");
    EXPECT_EQ(store().getStringForKey("count", "default"), "default");
    store().setStringForKey("rank", "3");
    const auto names = filesInFolder();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].rfind("settings.json.unreadable-", 0), 0u) << names[1];
    EXPECT_EQ(readAll(m_folder.path() + names[1]), stored);
    // The first odd member is named and the rest are counted: here "count", then "nested" as the 1
    // more.
    EXPECT_TRUE(console.contains("the value of \"count\" is not a text (and 1 more); the file as it was is kept as " +
                                 m_folder.path() + names[1]));

    // The copy is made once: the file now holds only texts.
    store().reload();
    EXPECT_EQ(filesInFolder().size(), 2u);
    EXPECT_EQ(store().getStringForKey("rank", ""), "3");
}

TEST_F(SettingsStoreTest, TheFileStaysValidUtf8WhateverBytesAValueHolds)
{
    velmora_test::ConsoleCapture console;
    store().setStringForKey("rank", "top \xff\xfe, \xC0\xAF overlong, \xED\xA0\x80 surrogate, cut \xE4\xBD");
    EXPECT_TRUE(console.contains("\"rank\" is not valid UTF-8"));
    ASSERT_TRUE(store().flush());
    const std::string file = readAll(settingsPath());
    EXPECT_TRUE(engine::utf8::isValid(file)) << file;

    store().reload();
    const std::string replacement = "\xEF\xBF\xBD";
    // Each bad byte becomes one U+FFFD of its own: two for FF FE, two for C0 AF, three for the
    // surrogate ED A0 80 and two for the cut E4 BD.
    EXPECT_EQ(store().getStringForKey("rank", ""),
              "top " + replacement + replacement + ", " + replacement + replacement + " overlong, " + replacement +
                  replacement + replacement + " surrogate, cut " + replacement + replacement);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});

    // A file written with invalid bytes (by hand, or by an older build) is read repaired, its
    // original kept aside.
    m_folder.write("settings.json", "{\"rank\": \"\xff\"}");
    store().reload();
    EXPECT_EQ(store().getStringForKey("rank", ""), replacement);
    EXPECT_EQ(filesInFolder().size(), 2u);
}

TEST_F(SettingsStoreTest, AValueKeptAsideIsWrittenWholeToAFileOfItsOwn)
{
    const std::string record = "{\"m_nCurrentCoin\": [\"not a record\"";
    store().setStringForKey("userdata", record);
    const std::string aside = store().keepValueAside("userdata");
    ASSERT_FALSE(aside.empty());
    // The path is returned before the copy is known to be on the disk, so the file is read only
    // after the flush.
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(aside.rfind(settingsPath() + ".userdata.unreadable-", 0), 0u) << aside;
    EXPECT_EQ(readAll(aside), record);
    // A key without a value gives an empty path and makes no file, so the count below stays at
    // settings.json and one copy.
    EXPECT_EQ(store().keepValueAside("absent"), "");
    EXPECT_EQ(filesInFolder().size(), 2u);
}

TEST_F(SettingsStoreTest, ValuesSetFromManyThreadsAreAllStored)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 10; ++i) {
                store().setStringForKey("key" + std::to_string(t) + "-" + std::to_string(i), std::to_string(i));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    store().reload();
    for (int t = 0; t < 4; ++t) {
        // Ten keys per thread, numbered from 0: key0-9 to key3-9 are the last that each thread
        // set.
        EXPECT_EQ(store().getStringForKey("key" + std::to_string(t) + "-9", ""), "9");
    }
}
