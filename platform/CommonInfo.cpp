/*
 * Turns the platform's start-up JSON into the shared player record member by member, so a bad
 * member costs only its own field.
 */
#include "platform/CommonInfo.h"

#include "framework/log/Log.h"
#include "platform/JsonMembers.h"

namespace ruvo {

void CommonInfo::init(std::string json)
{
    RUVO_LOG("init", "%s", json.c_str());
    const auto root = json::parseObject(json, "common info");
    if (!root) {
        return;
    }
    if (auto id = json::stringMember(*root, "userid")) {
        userId = *id;
    }
    // A "userid" that is present but empty passes the string test above and is caught here.
    if (userId.empty()) {
        userId = "default";
    }
    if (auto name = json::stringMember(*root, "UserName")) {
        userName = *name;
    }
    if (auto debug = json::intMember(*root, "IsDebug")) {
        isDebug = *debug == -1;
    }
    if (auto language = json::stringMember(*root, "SystemLanaguage")) {
        systemLanguage = *language;
    }
}

} // namespace ruvo
