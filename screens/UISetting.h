#pragma once
// The settings screen: music and sound switches, the language carousel (its own labels change
// language at once; the game's texts change when the screen is left), the contact mail and the
// privacy page. The back key does nothing here; the back button applies a changed language.
#include <json/value.h>

#include <string>

#include "framework/scene/UILayer.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
class Widget;
} // namespace engine::ui

class UISetting : public ruvo::UILayer
{
public:
    static UISetting* create();
    ~UISetting() override;

    bool init() override;

    void initLanJson();
    void upLanague();
    void setLanague();
    void upMusicVolume();
    void changeMusicVolume();
    void upSoundVolume();
    void changeSoundVolume();

    int getCarouselIndex() const { return m_nLanguageIndex; }

private:
    /// One on/off row: its slider and its two state labels.
    struct SwitchRow
    {
        engine::ui::Slider* slider = nullptr;
        engine::ui::Text* openLabel = nullptr;
        engine::ui::Text* closeLabel = nullptr;
    };

    bool findWidgets(engine::ui::Widget* root);
    void stepCarousel(int step);
    std::string previewText(const char* key) const;
    static void showSwitch(const SwitchRow& row, bool on);
    int languageCount() const;

    int m_nOpeningIndex = -1;
    int m_nLanguageIndex = 0;
    std::string m_sPreviewLanguage;

    engine::ui::Button* m_pBackButton = nullptr;
    engine::ui::Text* m_pTitle = nullptr;
    engine::ui::Button* m_pMusicButton = nullptr;
    SwitchRow m_cMusic;
    engine::ui::Text* m_pMusicTitle = nullptr;
    engine::ui::Button* m_pSoundButton = nullptr;
    SwitchRow m_cSound;
    engine::ui::Text* m_pSoundTitle = nullptr;
    engine::ui::Button* m_pNextButton = nullptr;
    engine::ui::Button* m_pBeforeButton = nullptr;
    engine::ui::Text* m_pLanguageName = nullptr;
    engine::ui::Text* m_pLanguageTitle = nullptr;
    engine::ui::Button* m_pContactButton = nullptr;
    engine::ui::Text* m_pMessageTitle = nullptr;
    engine::ui::Button* m_pPrivacyButton = nullptr;
    engine::ui::Text* m_pPrivacyTitle = nullptr;

    Json::Value m_jsonPreview;
};
