#include "engine/host/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/host/Console.h"

namespace engine {
namespace {

std::string lockPath(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder + DataFolderLock::kFileName
                                                  : folder + "/" + DataFolderLock::kFileName;
}

/// The process id written in the lock file, as its holder wrote it; empty when there is none.
std::string readHolder(int descriptor)
{
    char text[32] = {};
    const ssize_t count = pread(descriptor, text, sizeof(text) - 1, 0);
    std::string holder;
    for (ssize_t index = 0; index < count && text[index] >= '0' && text[index] <= '9'; ++index) {
        holder.push_back(text[index]);
    }
    return holder;
}

void writeHolder(int descriptor)
{
    const std::string text = std::to_string(getpid()) + "\n";
    if (ftruncate(descriptor, 0) != 0 || pwrite(descriptor, text.data(), text.size(), 0) < 0) {
        // Only the message of a second copy loses its process id.
        writeConsoleLine("[DataFolderLock] cannot write the process id into the lock file: " +
                         std::string(std::strerror(errno)));
    }
}

} // namespace

DataFolderLock::~DataFolderLock()
{
    // The file stays: removing it would let a copy that opened it just before lock a file that
    // the next copy no longer sees.
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder)
{
    if (m_descriptor >= 0) {
        return Result::Acquired;
    }
    const std::string path = lockPath(folder);
    // Not inherited by programs the process starts (a web browser would keep the lock for ever).
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        writeConsoleLine("[DataFolderLock] cannot open " + path + ": " + std::strerror(errno) +
                         "; another copy of the program could save into the same folder");
        return Result::Unavailable;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = readHolder(descriptor);
            m_holder = holder.empty() ? "another copy of the program" : "process " + holder;
            close(descriptor);
            return Result::HeldElsewhere;
        }
        close(descriptor);
        writeConsoleLine("[DataFolderLock] cannot lock " + path + ": " + std::strerror(error) +
                         "; another copy of the program could save into the same folder");
        return Result::Unavailable;
    }
    m_descriptor = descriptor;
    writeHolder(descriptor);
    return Result::Acquired;
}

} // namespace engine
