// Feeds arbitrary settings files to the stored-settings store. Whatever it makes of a file, the
// next save must give a valid UTF-8 file that reads back to the same values, and whatever it put
// aside must be the file as it was.
#include "engine/base/Utf8.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/SettingsStore.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readWhole(const std::string& path)
{
    std::string text;
    std::string reason;
    engine::AssetFiles::readFile(path, text, reason);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = velmora_test::scratchFolder() + "settings/";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    engine::AssetFiles::instance().setWritablePath(folder);
    const std::string original(reinterpret_cast<const char*>(data), size);
    const std::string path = folder + "settings.json";
    velmora_test::writeInput("settings/settings.json", data, size);

    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.reload();
    const std::string progress = store.getStringForKey("userdata", "none");
    store.setStringForKey("rank", store.getStringForKey("rank", "") + "+");

    // The new file is valid UTF-8 and reads back to the same values; any file put aside holds the
    // original whole.
    const std::string written = readWhole(path);
    if (written != original && !engine::utf8::isValid(written)) {
        __builtin_trap(); // the store wrote a file that is not UTF-8
    }
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const bool aside = entry.path().filename().string().rfind("settings.json.unreadable-", 0) == 0;
        if (aside && readWhole(entry.path().string()) != original) {
            __builtin_trap(); // a copy kept aside is not the file as it was
        }
    }
    const std::string rank = store.getStringForKey("rank", "");
    store.reload();
    if (store.getStringForKey("rank", "") != rank || store.getStringForKey("userdata", "none") != progress) {
        __builtin_trap(); // a value changed on its way through a save
    }
    engine::AssetFiles::instance().setWritablePath("");
    return 0;
}
