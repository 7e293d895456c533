// Entry of every test program: each run gets a writable folder of its own, so no test ever
// touches a player's real progress, and SDL talks to its dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The leak checker's tracking of dynamically allocated thread-local blocks crashes its own scan on
// the GL driver's blocks (a fault of the checker, seen when ctest starts the programs). The driver's
// thread-local blocks are not ours to check; everything else is scanned as before.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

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
