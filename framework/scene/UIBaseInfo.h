#pragma once
// The second base of every screen object (layer, dialog, scene): a name and a process-wide id.
#include <cstdint>
#include <string>

namespace ruvo {

class UIBaseInfo
{
public:
    /// Counts the screen objects made so far; each takes the next value, so the first id is 1.
    /// Main thread only, like every node.
    static std::int64_t g_nUIID;

    UIBaseInfo();

    const std::string& getUIName() const { return m_strName; }
    std::int64_t getUIID() const { return m_nID; }

protected:
    std::string m_strName;
    std::int64_t m_nID;
};

} // namespace ruvo
