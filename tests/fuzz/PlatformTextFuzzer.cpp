// Feeds arbitrary texts to the readers of what the platform side sends: the common info, the cloud
// and device save envelopes and the leaderboard text. The first byte picks the reader.
#include "engine/base/Utf8.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/SettingsStore.h"
#include "platform/CommonInfo.h"
#include "platform/RankListener.h"
#include "platform/SavaDataListener.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class Synchroniser : public ruvo::SavaDataListener
{
public:
    bool setDataWithJson(std::string) override { return true; }
};

class Board : public ruvo::RankListener
{
public:
    void upRank() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool folderSet = [] {
        engine::AssetFiles::instance().setWritablePath(velmora_test::scratchFolder());
        engine::SettingsStore::instance().reload();
        return true;
    }();
    (void)folderSet;
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        ruvo::CommonInfo info;
        info.init(text);
        if (info.userId.empty()) {
            __builtin_trap(); // the user id is "default" when the platform gives none
        }
        break;
    }
    case 1: {
        Synchroniser synchroniser;
        synchroniser.setNetData(text);
        if (synchroniser.getNetVersion() < 0) {
            __builtin_trap(); // a cloud copy read from a text has a version of at least 0
        }
        break;
    }
    case 2: {
        engine::SettingsStore::instance().setStringForKey("default", text);
        Synchroniser synchroniser;
        (void)synchroniser.getLocalData();
        (void)synchroniser.getLocalDataToLua();
        break;
    }
    default: {
        ruvo::RankListener::setRank(text);
        Board board;
        for (const ruvo::Rank& rank : board.getRankVec(12)) {
            (void)rank.m_nScore;
        }
        if (!engine::utf8::isValid(engine::SettingsStore::instance().getStringForKey("rank", ""))) {
            __builtin_trap(); // the stored settings keep only valid UTF-8
        }
        break;
    }
    }
    return 0;
}
