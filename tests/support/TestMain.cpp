// Entry of every test program: each run gets a writable folder of its own, so no test ever
// touches a player's real progress, and SDL talks to its dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (char* folder = mkdtemp(pattern.data())) {
        setenv("VELMORA_DATA_DIR", folder, 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return result;
}
