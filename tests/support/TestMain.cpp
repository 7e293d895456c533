// Entry of every test program: each run gets a writable folder of its own, so no test ever
// touches a player's real progress, SDL talks to its dummy audio driver, and a test's log is
// shown only when it fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/QuietLog.h"

// The address sanitizer's own defaults for every test program, before ASAN_OPTIONS. Its tracking
// of the thread-local blocks that Mesa's driver allocates reads stale ranges on this C library, so
// the leak check at exit could crash depending on the heap's layout; our own thread-locals are
// static and still scanned.
extern "C" const char* __asan_default_options();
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
    velmora_test::keepTestLogsQuiet();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return result;
}
