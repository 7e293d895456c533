// Feeds arbitrary files to each table reader (cut by a separator, comma-separated with quoting,
// tab-separated) and to the language-file reader, then reads every table, field and text the way
// the game does.
#include "engine/host/AssetFiles.h"
#include "framework/config/Config.h"
#include "game/data/GameData.h"
#include "game/data/LanguageTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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

    // One reader per input, picked by its first byte: the quoting and tab readers log every cell,
    // and running all of them on every input would cut the number of inputs tried tenfold.
    struct Reader
    {
        ruvo::Config::CONFIG_TYPE type;
        const char* separator;
    };
    const Reader readers[] = {{ruvo::Config::CONFIG_TYPE_OTHER, ","}, {ruvo::Config::CONFIG_TYPE_OTHER, ""},
                              {ruvo::Config::CONFIG_TYPE_CSV, ""}, {ruvo::Config::CONFIG_TYPE_EXCEL, ""}};
    const Reader& reader = readers[size > 0 ? data[0] % std::size(readers) : 0];
    ruvo::Config fresh;
    ruvo::ConfigFile* table = fresh.getConfigFile(inputPath(), reader.type, reader.separator);
    if (table == nullptr) {
        std::abort();
    }
    readEveryCell(*table);

    GameData game;
    game.setLanguage(inputPath());
    Json::Value& texts = game.getLanguageJson();
    if (!texts.isNull() && !texts.isObject()) {
        std::abort(); // screens index the texts by key
    }
    for (const std::string& key : texts.getMemberNames()) {
        if (!texts[key].isString()) {
            std::abort(); // screens read every text as a string
        }
        if (LanguageTexts::isCounted(key) &&
            LanguageTexts::conversionsOf(texts[key].asString()) != LanguageTexts::expectedConversions(key)) {
            std::abort(); // a counted text without its one number survived the load
        }
    }
    return 0;
}
