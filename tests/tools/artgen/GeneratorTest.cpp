// The generator gives the same bytes on every run and writes exactly the names of the manifest.

#include "tests/tools/artgen/BuiltAssetReaders.h"
#include "tools/artgen/Art.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratorRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* data = std::getenv("VELMORA_DATA_DIR");
        root = fs::path(data ? data : fs::temp_directory_path().string()) / "artgen-run";
        fs::remove_all(root);
    }
    void TearDown() override
    {
        artgen::releaseSharedCaches();
        fs::remove_all(root);
    }
    fs::path root;
};

} // namespace

// The build generated the assets in another process; a second generation here must match them
// byte for byte, file by file.
TEST_F(GeneratorRun, RegeneratingGivesTheBuiltBytes)
{
    std::vector<std::string> written;
    {
        artgen::Output out(root.string());
        ASSERT_TRUE(artgen::generateAll(out));
        written = out.written();
    }
    const fs::path builtRoot = velmora_test::assetsRoot();
    size_t files = 0;
    for (const std::string& entry : written) {
        if (entry.find(':') != std::string::npos)
            continue;
        ++files;
        const std::string fresh = contents(root / entry);
        ASSERT_FALSE(fresh.empty()) << entry;
        EXPECT_TRUE(fresh == contents(builtRoot / entry)) << entry << " differs between two runs";
    }
    EXPECT_GT(files, 150u);
}

TEST_F(GeneratorRun, WritesExactlyTheManifest)
{
    std::set<std::string> written;
    std::set<std::string> textures;
    {
        artgen::Output out(root.string());
        ASSERT_TRUE(artgen::generateAll(out));
        for (const std::string& entry : out.written()) {
            const size_t colon = entry.find(':');
            written.insert(
                colon == std::string::npos ? entry : entry.substr(0, colon) + " " + entry.substr(colon + 1));
        }
    }
    const velmora_test::Manifest m = velmora_test::readManifest(VELMORA_ART_MANIFEST);
    std::set<std::string> listed(m.pictures.begin(), m.pictures.end());
    listed.insert(m.sheets.begin(), m.sheets.end());
    for (const auto& [sheet, frame] : m.frames)
        listed.insert(sheet + " " + frame);
    // A sheet's own picture is read through its property list, so the manifest need not name it.
    for (const std::string& sheet : m.sheets) {
        written.erase(sheet.substr(0, sheet.size() - std::string(".plist").size()) + ".png");
    }
    for (const std::string& name : listed)
        EXPECT_EQ(written.count(name), 1u) << name << " is not generated";
    for (const std::string& name : written)
        EXPECT_EQ(listed.count(name), 1u) << name << " is not in the manifest";
}

TEST_F(GeneratorRun, UnwritableRootFailsInsteadOfPretending)
{
    fs::create_directories(root);
    std::ofstream(root / "ui") << "a file where a folder must go";
    artgen::Output out(root.string());
    artgen::drawSkills(out);
    EXPECT_FALSE(out.finish());
}
