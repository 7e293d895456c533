// Feeds arbitrary files to the table reader and to the language-file reader, then reads every
// table, field and text the way the game does.
#include "engine/host/FileUtils.h"
#include "framework/config/Config.h"
#include "game/data/GameData.h"
#include "game/data/LanguageTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

/// A folder of this process for the input file, made once.
const std::string& inputPath()
{
    static const std::string path = [] {
        std::string pattern = "/tmp/velmora-fuzz-XXXXXX";
        const char* folder = mkdtemp(pattern.data());
        return std::string(folder != nullptr ? folder : "/tmp") + "/input.txt";
    }();
    return path;
}

void writeInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(inputPath().c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void readEveryCell(ruvo::ConfigFile& table)
{
    for (const auto& [key, row] : table.getAllTables()) {
        for (const auto& [field, text] : row->iteratorField()) {
            (void)row->getInt(field, -65534);
            (void)row->getFloat(field, -65534.0f);
            (void)text;
        }
        (void)table.getInt(key, "type", 1);
    }
    for (int key = -1; key <= 12; ++key) {
        (void)table.getTable(key);
        (void)table.getFloat(key, "low_rate", 0.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeInput(data, size);

    for (const char* separator : {",", ""}) {
        ruvo::Config fresh;
        ruvo::ConfigFile* table = fresh.getConfigFile(inputPath(), ruvo::Config::CONFIG_TYPE_OTHER, separator);
        if (table == nullptr) {
            std::abort();
        }
        readEveryCell(*table);
    }

    GameData game;
    game.setLanguage(inputPath());
    Json::Value& texts = game.getLanguageJson();
    if (!texts.isNull() && !texts.isObject()) {
        std::abort(); // screens index the texts by key
    }
    for (const std::string& key : texts.getMemberNames()) {
        const std::string text = texts[key].asString();
        if (LanguageTexts::conversionsOf(text) != LanguageTexts::expectedConversions(key)) {
            std::abort(); // a text its caller cannot format safely survived the load
        }
    }
    return 0;
}
