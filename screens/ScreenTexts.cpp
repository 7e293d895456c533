/*
 * Reads texts from the language JSON held by the game data, and forwards the tap sound and scene
 * opening to their managers.
 */
#include "screens/ScreenTexts.h"

#include "framework/audio/MusicManager.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"

namespace ScreenTexts {

std::string text(const std::string& key)
{
    const Json::Value& language = ruvo::Singleton<GameData>::getIntance()->getLanguageJson();
    // The keyed lookup below needs an object, so any other JSON value is answered with an empty
    // text first.
    if (!language.isObject()) {
        return {};
    }
    // The lookup returns a value, which the const reference keeps alive; a missing key yields the
    // null default, which the string test rejects.
    const Json::Value& value = language.get(key, Json::Value());
    return value.isString() ? value.asString() : std::string();
}

void playTap()
{
    ruvo::Singleton<ruvo::MusicManager>::getIntance()->playEffect(19, false);
}

void open(ruvo::UILayer* layer)
{
    if (layer == nullptr) {
        return;
    }
    ruvo::Singleton<ruvo::UIManager>::getIntance()->openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam{});
}

} // namespace ScreenTexts
