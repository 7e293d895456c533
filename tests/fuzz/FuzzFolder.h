#pragma once
// A scratch folder of the fuzzing process, made once (in memory where the machine offers it, since
// targets write a file per input), and the writing of one input into it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace velmora_test {

/// The folder, with a trailing '/'.
inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        std::error_code error;
        std::string pattern = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm/velmora-fuzz-XXXXXX"
                                                                               : "/tmp/velmora-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) {
            std::abort();
        }
        return std::string(made) + "/";
    }();
    return folder;
}

/// Writes the bytes to the file of that name in the scratch folder; its full path.
inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratchFolder() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

} // namespace velmora_test
