#pragma once
// One writer per writable folder: two copies of the program saving into the same folder would
// each overwrite the other's progress, so a copy holds this lock for as long as it may save.
//
// The lock is an advisory lock (flock) on the file "velmora.lock" in the folder, which also names
// the process that holds it. The system drops the lock when its process ends in any way, so a copy
// that crashed or was killed never blocks the next start; the file itself stays and is reused.
//
// Usage:
//     engine::DataFolderLock lock;
//     if (lock.acquire(folder) == engine::DataFolderLock::Result::HeldElsewhere) {
//         // another copy runs: say so (lock.holderDescription()) and do not save here
//     }
#include <string>

namespace engine {

class DataFolderLock
{
public:
    enum class Result
    {
        /// This process holds the folder until the lock is destroyed.
        Acquired,
        /// Another process holds it.
        HeldElsewhere,
        /// The lock file cannot be made or locked (a read-only folder, a file system without
        /// locks): logged; nothing stops a second copy then.
        Unavailable,
    };

    static constexpr const char* kFileName = "velmora.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries once, without waiting. `folder` must exist (a trailing '/' is optional).
    [[nodiscard]] Result acquire(const std::string& folder);
    /// Who holds the lock, for a message: "process 1234" (as written in the file), or "another
    /// copy of the program" when the file names no one.
    const std::string& holderDescription() const { return m_holder; }
    bool isHeld() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
    std::string m_holder;
};

} // namespace engine
