/*
 * Checks how asset names become full paths and contents, and where the assets and writable folders
 * come from. The look-up tests build real files in a temporary folder and point the one shared
 * AssetFiles at them. What the tests change is process-wide, so the root is set through
 * ScopedAssetsRoot, the environment through ScopedEnvironment, and the working directory is put
 * back by hand. A look-up that fails is expected to give an empty result, not an exception.
 */
#include "engine/host/AssetFiles.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

using velmora_test::ScopedAssetsRoot;
using velmora_test::TempFolder;

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    // A null value clears the variable. The name is kept as a pointer, so it must outlive the
    // object, as a literal does; the old value is copied, because a later setenv may overwrite
    // what getenv pointed to.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        // An old value that was empty is still set again as empty; only a variable that did not
        // exist is removed.
        if (m_previous) {
            setenv(m_name, m_previous->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

} // namespace

TEST(AssetFiles, SearchPathsAreTriedInOrderBelowTheAssetsRoot)
{
    TempFolder assets;
    assets.write("Text/only-root.txt", "root");
    assets.write("Text/both.txt", "from root");
    assets.write("game/Text/both.txt", "from game");
    assets.write("game/Text/only-game.txt", "game");
    ScopedAssetsRoot root(assets.path());
    auto& files = engine::AssetFiles::instance();
    files.addSearchPath("game");
    // The same folder with and without its slash has to count as one search path.
    files.addSearchPath("game/");

    EXPECT_EQ(files.getStringFromFile("Text/both.txt"), "from root");
    EXPECT_EQ(files.getStringFromFile("Text/only-game.txt"), "game");
    EXPECT_EQ(files.fullPathForFilename("Text/only-game.txt"), assets.path() + "game/Text/only-game.txt");
    EXPECT_TRUE(files.isFileExist("Text/only-root.txt"));
    const auto paths = files.getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], assets.path());
    EXPECT_EQ(std::count(paths.begin(), paths.end(), assets.path() + "game/"), 1);
}

TEST(AssetFiles, MissingFilesFoldersAndEmptyNamesGiveNothing)
{
    TempFolder assets;
    assets.write("Text/a.txt", "a");
    ScopedAssetsRoot root(assets.path());
    auto& files = engine::AssetFiles::instance();

    for (const std::string name : {"Text/missing.txt", "Text", "", "/no/such/absolute/file"}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_EQ(files.getStringFromFile(name), "") << name;
        EXPECT_TRUE(files.getDataFromFile(name).empty()) << name;
    }
    const std::string absolute = assets.path() + "Text/a.txt";
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
}

TEST(AssetFiles, NamesThatClimbOutOfTheAssetsAreRefused)
{
    TempFolder outside;
    outside.write("assets/Text/a.txt", "a");
    // A real file one level above the root: an empty answer below means that the name was refused,
    // not that nothing was there.
    outside.write("x.png", "beside the assets");
    ScopedAssetsRoot root(outside.path() + "assets");
    auto& files = engine::AssetFiles::instance();

    // The second name goes down one folder and up two, so it ends beside the root although it
    // starts inside it.
    for (const std::string name : {"../x.png", "Text/../../x.png", "./../x.png"}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_EQ(files.getStringFromFile(name), "") << name;
        EXPECT_FALSE(engine::AssetFiles::isAssetName(name)) << name;
    }
    EXPECT_EQ(files.getStringFromFile("Text/a.txt"), "a");
    // Two dots that begin a longer file name do not climb, and a doubled slash is accepted.
    for (const std::string name : {"ui/ball/plane0.png", "texiao/..coin.plist", "Text/lan//en.txt"}) {
        EXPECT_TRUE(engine::AssetFiles::isAssetName(name)) << name;
    }
    // Absolute names fail here even when they lead to a real file, though the look-up takes one
    // inside the assets. The explicit length 6 keeps the zero byte inside the last name; without
    // it the string would end at "a".
    for (const std::string& name : {std::string(), std::string("/etc/passwd"), outside.path() + "x.png",
                                     outside.path() + "assets/../x.png", std::string("a\0.png", 6)}) {
        EXPECT_FALSE(engine::AssetFiles::isAssetName(name)) << name;
    }
}

TEST(AssetFiles, ReadsBytesAsStoredFromAnyThread)
{
    TempFolder assets;
    // The length is given because of the zero byte in the middle. The line ending, the zero and
    // the bytes that are not text would show any conversion on the way.
    const std::string bytes("line\r\n\0\xff\xef\xbb\xbf", 11);
    assets.write("raw.bin", bytes);
    ScopedAssetsRoot root(assets.path());
    auto& files = engine::AssetFiles::instance();

    std::vector<std::thread> readers;
    std::vector<std::string> seen(4);
    // The vector has its full size before the threads start and each writes its own element, so no
    // lock is needed.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        readers.emplace_back([&files, &seen, i] { seen[i] = files.getStringFromFile("raw.bin"); });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    for (const auto& text : seen) {
        EXPECT_EQ(text, bytes);
    }
    const auto data = files.getDataFromFile("raw.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST(AssetFiles, WritableFolderFollowsTheEnvironmentAndIsMade)
{
    TempFolder base;
    {
        ScopedEnvironment data("VELMORA_DATA_DIR", (base.path() + "data").c_str());
        EXPECT_EQ(engine::AssetFiles::defaultWritablePath(), base.path() + "data/");
    }
    {
        // The variables are asked in the order VELMORA_DATA_DIR, XDG_DATA_HOME, HOME, so the
        // earlier ones are cleared to reach a later one.
        ScopedEnvironment data("VELMORA_DATA_DIR", nullptr);
        ScopedEnvironment xdg("XDG_DATA_HOME", (base.path() + "xdg").c_str());
        EXPECT_EQ(engine::AssetFiles::defaultWritablePath(), base.path() + "xdg/velmora/");
    }
    {
        ScopedEnvironment data("VELMORA_DATA_DIR", nullptr);
        ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ(engine::AssetFiles::defaultWritablePath(), "/home/player/.local/share/velmora/");
    }

    auto& files = engine::AssetFiles::instance();
    const std::string previous = files.getWritablePath();
    files.setWritablePath(base.path() + "nested/deeper");
    EXPECT_EQ(files.getWritablePath(), base.path() + "nested/deeper/");
    EXPECT_TRUE(std::filesystem::is_directory(base.path() + "nested/deeper"));
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), previous);
}

TEST(AssetFiles, AssetsRootComesFromTheEnvironment)
{
    ScopedEnvironment assets("VELMORA_ASSETS", "/opt/game/assets");
    EXPECT_EQ(engine::AssetFiles::defaultAssetsRoot(), "/opt/game/assets/");
    // This object remembers the value set just above; being destroyed first, it restores that one,
    // and then assets restores the original.
    ScopedEnvironment none("VELMORA_ASSETS", nullptr);
    const std::string besideProgram = engine::AssetFiles::defaultAssetsRoot();
    EXPECT_EQ(std::filesystem::path(besideProgram).parent_path().filename(), "assets");
}

TEST(AssetFiles, ARelativeAssetsRootStillGivesFullPathsThatRead)
{
    // `--assets build/assets` or VELMORA_ASSETS=build/assets, run from the project folder: the
    // pictures are read through the full path that the look-up gives.
    TempFolder base;
    base.write("assets/ui/bg.jpg", "picture");
    // The working directory belongs to the whole process, so it is put back before the temporary
    // folder goes.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(base.path());
    {
        ScopedEnvironment relative("VELMORA_ASSETS", "assets");
        ScopedAssetsRoot root(engine::AssetFiles::defaultAssetsRoot());
        auto& files = engine::AssetFiles::instance();
        const std::string fullPath = files.fullPathForFilename("ui/bg.jpg");
        EXPECT_TRUE(std::filesystem::path(fullPath).is_absolute()) << fullPath;
        EXPECT_EQ(files.getStringFromFile(fullPath), "picture");
        files.setAssetsRoot("assets");
        EXPECT_EQ(files.getStringFromFile(files.fullPathForFilename("ui/bg.jpg")), "picture");
    }
    std::filesystem::current_path(before);
}
