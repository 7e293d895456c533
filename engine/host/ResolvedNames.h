#pragma once
// What asset names were found to be, kept so that asking for a loaded file again touches no file:
// caches are asked at every use (a sound per hit, a picture per coin), and resolving a name means
// a file-system look-up per search path. Everything is forgotten when the search paths change,
// since a name may then resolve to another file. One owner; not thread-safe.
//
// Usage:
//     ResolvedNames<Texture2D*> m_byName;
//     if (Texture2D* const* known = m_byName.find(name)) return *known;
//     ... resolve, load ...
//     m_byName.remember(name, texture);
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/host/AssetFiles.h"

namespace engine {

template <class Value>
class ResolvedNames
{
public:
    /// What `name` was remembered as under the current search paths, or null.
    const Value* find(const std::string& name) const
    {
        if (m_version != AssetFiles::instance().getSearchPathsVersion()) {
            return nullptr;
        }
        const auto found = m_values.find(name);
        return found == m_values.end() ? nullptr : &found->second;
    }
    void remember(const std::string& name, Value value)
    {
        forgetIfStale();
        m_values[name] = std::move(value);
    }
    void clear() { m_values.clear(); }

private:
    void forgetIfStale()
    {
        const std::uint64_t version = AssetFiles::instance().getSearchPathsVersion();
        if (version != m_version) {
            m_values.clear();
            m_version = version;
        }
    }

    std::unordered_map<std::string, Value> m_values;
    std::uint64_t m_version = 0;
};

} // namespace engine
