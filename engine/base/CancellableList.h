#pragma once
// Lists of shared entries that callbacks may shrink while a loop walks a copy of them: an entry
// taken out is marked cancelled, so the loop sees it and skips it, and the copy keeps it alive
// until the loop is done with it.
#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

/// Marks every entry that `matches` as cancelled and takes it out of `entries`. Entry types
/// carry a `bool cancelled` member.
template <class Entry, class Predicate>
void cancelAndErase(std::vector<std::shared_ptr<Entry>>& entries, Predicate matches)
{
    for (auto& entry : entries) {
        if (matches(entry)) {
            entry->cancelled = true;
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), matches), entries.end());
}

} // namespace engine
