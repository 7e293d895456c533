// Feeds arbitrary texts to the saved-progress reader. Whatever it accepts must be written back and
// read again to the same record: a save the game wrote itself never changes on the way round.
#include "game/data/JsonText.h"
#include "game/data/UserData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

Json::Value savedFields(UserData& user)
{
    Json::Value fields;
    if (!JsonText::parse(user.toJsonString(), fields)) {
        __builtin_trap(); // the writer produced a text its own reader refuses
    }
    fields.removeMember("m_cLastLoginTime"); // stamped with the time of writing
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UserData first;
    first.toDataByJsonString(std::string(reinterpret_cast<const char*>(data), size));
    first.upSceneUnLockProgress();
    (void)first.getHaveCars();
    (void)UserData::getNumtoValueString(static_cast<long>(first.getCurrentCoin()));
    (void)UserData::getNumtoValueString(static_cast<long>(first.getCurrentDiamond()));

    const Json::Value written = savedFields(first);
    UserData second;
    second.toDataByJsonString(JsonText::write(written));
    if (savedFields(second) != written) {
        __builtin_trap(); // a field was lost or changed on its way through a save
    }
    return 0;
}
