/*
 * Checks how a save synchroniser keeps two copies of the progress, one from the cloud and one in
 * the device settings, and picks one on loading. Both are JSON envelopes with a version and the
 * data as a string. Saving writes the device copy, and loading compares the versions and passes
 * the winner to `setDataWithJson`, which the class here records. Cloud texts arrive through
 * `setNetData` or through the bridge's queue, which is delivered on `update()`.
 */
#include "PlatformTestSupport.h"

#include "engine/host/JniRuntime.h"
#include "engine/host/SettingsStore.h"
#include "platform/SavaDataListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingSynchroniser : public ruvo::SavaDataListener
{
public:
    bool setDataWithJson(std::string json) override
    {
        applied.push_back(json);
        return true;
    }
    void setState(const std::string& state) { m_sJsonData = state; }
    std::vector<std::string> applied;
};

class SavaDataListenerTest : public ::testing::Test
{
protected:
    void SetUp() override { velmora_test::resetPlatformState(); }
    // The shared reset does not touch this settings key, so a saved envelope would leak into the
    // next test.
    void TearDown() override { engine::SettingsStore::instance().setStringForKey("default", ""); }

    RecordingSynchroniser synchroniser;
};

struct EnvelopeCase
{
    std::string text;
    int version;
    std::string data;
};

TEST_F(SavaDataListenerTest, CloudEnvelopeNeedsAnIntegerVersionAndStringData)
{
    // A negative version counts as 0 but keeps its data, while a missing or wrongly typed field
    // voids both. The last row nests arrays 1001 deep and is refused whole.
    const std::vector<EnvelopeCase> cases = {
        {R"({"version":3,"data":"x"})", 3, "x"},
        {R"({"version":-5,"data":"x"})", 0, "x"},
        {R"({"data":"x"})", 0, ""},
        {R"({"version":"3","data":"x"})", 0, ""},
        {R"({"version":3.5,"data":"x"})", 0, ""},
        {R"({"version":3,"data":{"coins":1}})", 0, ""},
        {"", 0, ""},
        {"not json", 0, ""},
        {"[3,\"x\"]", 0, ""},
        {R"({"version":3,"data":"x","more":)" + std::string(1001, '[') + std::string(1001, ']') + "}", 0, ""},
    };
    for (const EnvelopeCase& c : cases) {
        // Valid values go in first, so a refused text must clear them and not merely leave them
        // unchanged.
        synchroniser.setNetData(R"({"version":9,"data":"before"})");
        synchroniser.setNetData(c.text);
        EXPECT_EQ(synchroniser.getNetVersion(), c.version) << c.text;
        EXPECT_EQ(synchroniser.getNetDataToLua(), c.data) << c.text;
    }
}

TEST_F(SavaDataListenerTest, SaveWritesTheDeviceEnvelopeUnderTheUserId)
{
    synchroniser.savaJsonDataFromLua("state \"one\"");
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("default"),
              "{\"data\":\"state \\\"one\\\"\",\"version\":1}\n");
    EXPECT_EQ(synchroniser.getLocalVersion(), 1);
    // Saving raises the cloud version along with the local one, so both stand at 1.
    EXPECT_EQ(synchroniser.getNetVersion(), 1);

    // A new object has nothing in memory, so its values can only come from the settings.
    RecordingSynchroniser restarted;
    EXPECT_TRUE(restarted.getLocalData());
    EXPECT_EQ(restarted.getLocalVersion(), 1);
    EXPECT_EQ(restarted.getLocalDataToLua(), "state \"one\"");
}

TEST_F(SavaDataListenerTest, DeviceEnvelopeThatIsMalformedCountsAsVersionZero)
{
    for (const std::string& text : {std::string("{\"version\":\"2\"}"), std::string(1001, '[') + std::string(1001, ']')}) {
        engine::SettingsStore::instance().setStringForKey("default", text);
        EXPECT_FALSE(synchroniser.getLocalData());
        EXPECT_EQ(synchroniser.getLocalVersion(), 0);
        EXPECT_EQ(synchroniser.getLocalDataToLua(), "");
    }
}

TEST_F(SavaDataListenerTest, LoadAppliesTheNewerCopyAndTheCloudOnATie)
{
    struct Case
    {
        int localVersion;
        const char* expected;
    };
    // Against cloud version 3, a local 3 is a tie and goes to the cloud, 4 wins for the device,
    // and 2 loses.
    for (const Case& c : {Case{3, "cloud"}, Case{4, "local"}, Case{2, "cloud"}}) {
        // A new loader for each case starts with an empty record, so a size of 1 proves that the
        // data was applied exactly once.
        RecordingSynchroniser loader;
        loader.setNetData(R"({"version":3,"data":"cloud"})");
        engine::SettingsStore::instance().setStringForKey(
            "default", "{\"data\":\"local\",\"version\":" + std::to_string(c.localVersion) + "}");
        loader.getData();
        ASSERT_EQ(loader.applied.size(), 1u) << c.localVersion;
        EXPECT_EQ(loader.applied[0], c.expected) << c.localVersion;
    }
}

TEST_F(SavaDataListenerTest, WithoutAPlatformTheCloudCountsAsEmptyAndTheDeviceCopyWins)
{
    if (engine::JniRuntime::vm() != nullptr) {
        GTEST_SKIP() << "a Java VM runs in this process";
    }
    engine::SettingsStore::instance().setStringForKey("default", R"({"data":"local","version":1})");
    synchroniser.getData();
    EXPECT_EQ(synchroniser.getNetVersion(), 0);
    EXPECT_EQ(synchroniser.applied, (std::vector<std::string>{"local"}));
}

TEST_F(SavaDataListenerTest, DeliveredCloudTextsReachEveryRegisteredSynchroniser)
{
    RecordingSynchroniser second;
    auto* bridge = ruvo::JniAbout::getIntance();
    bridge->queueSavaText(R"({"version":2,"data":"first"})");
    bridge->queueSavaText(R"({"version":5,"data":"second"})");
    // One update delivers both texts in queue order, so version 5 is what remains in each
    // synchroniser.
    bridge->update(0.0f);
    EXPECT_EQ(synchroniser.getNetVersion(), 5);
    EXPECT_EQ(second.getNetDataToLua(), "second");
}

} // namespace
