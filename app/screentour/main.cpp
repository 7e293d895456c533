// The screen tour: `screentour --out FOLDER` opens every screen and dialog of the game offscreen,
// in the states a player meets, in English and in Chinese, and writes one PNG per shot and
// FOLDER/contact-sheet.png. The run is deterministic: a fixed frame step, a fixed random seed and
// a fresh progress record per shot, in a data folder of its own.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "engine/scene/Director.h"
#include "app/screentour/TourShots.h"
#include "app/screentour/TourStage.h"

// The address sanitizer's tracking of the thread-local blocks that Mesa's driver allocates reads
// stale ranges on this C library and can crash the leak check at exit.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

namespace {

constexpr const char* kUsage = "usage: screentour --out FOLDER\n";

/// A writable folder for this run only, so the tour never reads or touches a player's progress.
std::string makeDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-tour-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string out = argv[2];
    const std::string data = makeDataFolder();
    if (data.empty()) {
        std::cerr << "screentour: no temporary data folder\n";
        return 1;
    }
    setenv("VELMORA_DATA_DIR", data.c_str(), 1);
    setenv("VELMORA_ASSETS", VELMORA_TOUR_ASSETS, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    int status = 1;
    {
        tour::TourStage stage;
        if (stage.open(out)) {
            for (const tour::Language language : {tour::Language::English, tour::Language::Chinese}) {
                stage.begin(language);
                tour::playMenuShots(stage);
                tour::playRunShots(stage);
            }
            const bool sheet = stage.writeContactSheet((std::filesystem::path(out) / "contact-sheet.png").string());
            std::cout << "screentour: " << stage.shots().size() << " shots in " << out << '\n';
            status = sheet && stage.failures() == 0 ? 0 : 1;
        }
        engine::Director::instance().shutdown();
        engine::Director::instance().setOpenGLView(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
