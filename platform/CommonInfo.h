#pragma once
// The player's common info as the platform side reports it at start-up.
#include <string>

namespace ruvo {

/// A plain record with one process-wide instance, `ruvo::Singleton<CommonInfo>::getIntance()`.
/// Written only by `init` on the game thread; read afterwards by the saved progress (language),
/// the leaderboard list and the save synchroniser (user id and name).
class CommonInfo
{
public:
    std::string userName;
    /// Never empty after `init`: "default" when the platform gave none.
    std::string userId = "default";
    bool isDebug = false;
    std::string systemLanguage;

    /// Applies the platform's JSON text: "userid", "UserName" and "SystemLanaguage" when they are
    /// strings, "IsDebug" when it is an integer (true for -1 only). Members that are missing or of
    /// another type leave their field as it was; an empty text or one that is not a JSON object
    /// changes nothing.
    void init(std::string json);
};

} // namespace ruvo
