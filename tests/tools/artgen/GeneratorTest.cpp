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

// Runs the art generator into a scratch folder and reads the results back, comparing them with the
// built assets, with the manifest and with frames drawn on the spot. The fixture gives each test
// an empty root and removes it afterwards. Drawing goes through an Output, whose list of written
// entries drives the comparisons. An entry is either a file path or a sheet and a frame joined by
// a colon.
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
        // Works in a subfolder of its own, because remove_all deletes everything below root.
        root = fs::path(data ? data : fs::temp_directory_path().string()) / "artgen-run";
        // Clears what an interrupted run may have left. The folder is not created again here, so a
        // test that needs it beforehand must make it.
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
        // Copied out because the Output ends with this block.
        written = out.written();
    }
    const fs::path builtRoot = velmora_test::assetsRoot();
    size_t files = 0;
    for (const std::string& entry : written) {
        // An entry with a colon names a frame inside a sheet, which has no file of its own to
        // compare.
        if (entry.find(':') != std::string::npos)
            continue;
        ++files;
        const std::string fresh = contents(root / entry);
        // A file that cannot be opened reads as an empty string, so without this check two missing
        // files would count as equal.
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
            // Brings both sides to one form: "a.plist:b.png" becomes "a.plist b.png", the way the
            // listed frames are joined below.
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
        // Turns "ui/ball/ball0.plist" into "ui/ball/ball0.png". As the name is taken out of the
        // written set, a manifest that did list it would fail the first loop below.
        written.erase(sheet.substr(0, sheet.size() - std::string(".plist").size()) + ".png");
    }
    // The two loops check both directions, and expectations let one run report every mismatch.
    for (const std::string& name : listed)
        EXPECT_EQ(written.count(name), 1u) << name << " is not generated";
    for (const std::string& name : written)
        EXPECT_EQ(listed.count(name), 1u) << name << " is not in the manifest";
}

TEST_F(GeneratorRun, UnwritableRootFailsInsteadOfPretending)
{
    fs::create_directories(root);
    // A file in place of a folder stops any user, whereas a read-only folder would not stop an
    // administrator. The temporary stream closes at the end of the statement, before drawing
    // starts.
    std::ofstream(root / "ui") << "a file where a folder must go";
    artgen::Output out(root.string());
    artgen::drawSkills(out);
    // drawSkills returns nothing, so the failed write has to surface here.
    EXPECT_FALSE(out.finish());
}

// A sheet keeps only what its frames show, and gives every frame back whole, pixel for pixel.
TEST_F(GeneratorRun, ASheetGivesEveryFrameBackPixelForPixelAndKeepsOnlyWhatItShows)
{
    struct Glow
    {
        const char* name;
        int width, height;
        double x, y, radius;
    };
    // A soft glow in the middle, one cut by an edge, one filling its frame, a speck.
    const Glow glows[] = {{"middle.png", 300, 200, 150, 100, 60},
                          {"edge.png", 240, 240, 20, 120, 80},
                          {"full.png", 120, 120, 60, 60, 90},
                          {"speck.png", 200, 100, 37.5, 61.5, 1.5}};
    const auto draw = [](const Glow& glow) {
        artgen::Canvas canvas(glow.width, glow.height);
        // The colour fades from opaque at the centre to fully clear at the radius, so trimming has
        // to cope with very faint pixels.
        cairo_pattern_t* fill = cairo_pattern_create_radial(glow.x, glow.y, 0, glow.x, glow.y, glow.radius);
        cairo_pattern_add_color_stop_rgba(fill, 0, 1.0, 0.8, 0.3, 1.0);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.9, 0.2, 0.1, 0.0);
        cairo_set_source(canvas.cr(), fill);
        // The end angle lies just above two pi, so the circle closes.
        cairo_arc(canvas.cr(), glow.x, glow.y, glow.radius, 0, 6.2832);
        cairo_fill(canvas.cr());
        // The context holds its own reference to the pattern; this drops the one from creating it,
        // which would otherwise leak.
        cairo_pattern_destroy(fill);
        return canvas;
    };
    {
        artgen::Output out(root.string());
        artgen::Sheet sheet("fx/glows.plist");
        for (const Glow& glow : glows) {
            sheet.add(glow.name, draw(glow), false);
            // The same glow is also written as a plain picture, the reference for the frame cut
            // from the sheet.
            out.picture(std::string("fx/") + glow.name, draw(glow));
        }
        out.sheet(std::move(sheet));
        ASSERT_TRUE(out.finish());
    }
    const auto sheet = velmora_test::readSheet((root / "fx/glows.plist").string());
    const auto texture = velmora_test::decodePicture((root / "fx/glows.png").string());
    ASSERT_TRUE(sheet && texture);
    long wholeArea = 0;
    for (const Glow& glow : glows) {
        const velmora_test::FrameRect& frame = sheet->frames.at(glow.name);
        const velmora_test::Pixels whole = velmora_test::wholeFrame(*texture, frame);
        const auto alone = velmora_test::decodePicture((root / "fx" / glow.name).string());
        ASSERT_TRUE(alone) << glow.name;
        EXPECT_EQ(whole.width, glow.width) << glow.name;
        EXPECT_EQ(whole.height, glow.height) << glow.name;
        EXPECT_TRUE(whole.rgba == alone->rgba) << glow.name << " is not the frame that was drawn";
        wholeArea += static_cast<long>(glow.width) * glow.height;
    }
    // The glow is 120 px across, from 90 to 210, so the limit leaves 10 px to spare.
    EXPECT_LT(sheet->frames.at("middle.png").w, 130) << "the empty space around the glow stays out";
    // The radius of 90 reaches past the corners, which are about 85 px from the centre, so there
    // is nothing to trim.
    EXPECT_EQ(sheet->frames.at("full.png").w, 120);
    // The four frames cover 152000 px together, so the texture must stay below 76000.
    EXPECT_LT(static_cast<long>(texture->width) * texture->height, wholeArea / 2);
}
