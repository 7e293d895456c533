/*
 * Runs the music and sound switches and a language carousel whose choice takes effect in two
 * stages. A step changes `m_nLanguageIndex`; `upLanague` keeps it in range, stores that row's id
 * in `UserData`, loads the row's preview texts through `initLanJson` and relabels this screen. The
 * game's own texts follow in `setLanague`, which the back button calls before it opens the menu.
 * For the switches the volumes in `MusicManager` are the state that decides, and the flags in
 * `UserData` are written to match.
 */
#include "screens/UISetting.h"

#include <iterator>

#include "engine/host/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/MusicManager.h"
#include "framework/config/ConfigFile.h"
#include "framework/config/ConfigTable.h"
#include "framework/config/TxtReader.h"
#include "framework/tools/Singleton.h"
#include "framework/tools/StringTools.h"
#include "game/data/GameData.h"
#include "game/data/JsonText.h"
#include "game/data/UserData.h"
#include "platform/JniAdAbout.h"
#include "screens/ScreenKit.h"

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

// The sliders serve as two-position switches: these are the percentages shown for on and off, not
// volumes.
constexpr float kSliderOn = 80.0f;
constexpr float kSliderOff = 20.0f;
constexpr const char* kMailSubject = "Quarvel";

ruvo::ConfigFile* languageList()
{
    return ruvo::Singleton<GameData>::getIntance()->getLanguageConfig();
}

ruvo::MusicManager* sounds()
{
    return ruvo::Singleton<ruvo::MusicManager>::getIntance();
}

UserData* userData()
{
    return ruvo::Singleton<UserData>::getIntance();
}

/// The language-list row at a carousel position (rows in ascending order of their keys).
ruvo::ConfigTable* languageRowAt(int position)
{
    ruvo::ConfigFile* list = languageList();
    // The range check also covers an empty list, where `upLanague` asks for position 0.
    if (list == nullptr || position < 0 || position >= list->size()) {
        return nullptr;
    }
    // The position counts tables in iteration order, the same order `init` counts in when it looks
    // for the stored language.
    auto row = list->getAllTables().begin();
    std::advance(row, position);
    return row->second;
}

void setText(Text* label, const std::string& text)
{
    if (label != nullptr) {
        label->setText(text);
    }
}

void setShown(Widget* widget, bool shown)
{
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

template <class T>
T* find(Widget* container, const char* name)
{
    return container == nullptr ? nullptr : container->findWidgetAs<T>(name);
}

} // namespace

UISetting* UISetting::create()
{
    return engine::make<UISetting>();
}

UISetting::~UISetting() = default;

bool UISetting::init()
{
    if (!ruvo::UILayer::init()) {
        return false;
    }
    // `initLanJson` looks its file up by this name, so the name is set first.
    m_sPreviewLanguage = userData()->getSelectLanagerName();
    initLanJson();

    Widget* root = ScreenKit::addLayout(this, "ui/Setting.csb");
    if (root == nullptr) {
        return false;
    }
    if (!findWidgets(root)) {
        return false;
    }

    m_pBackButton->setPressedZoomEnabled(true);
    m_pBackButton->setClickListener([this](Widget*) {
        ScreenKit::playTap();
        // The language is applied before the menu is opened, so the menu's labels can be made in
        // the new one.
        setLanague();
        ScreenKit::openMainMenu();
    });
    m_pMusicButton->setClickListener([this](Widget*) { changeMusicVolume(); });
    m_pSoundButton->setClickListener([this](Widget*) { changeSoundVolume(); });
    m_pNextButton->setPressedZoomEnabled(true);
    m_pNextButton->setClickListener([this](Widget*) { stepCarousel(1); });
    m_pBeforeButton->setPressedZoomEnabled(true);
    m_pBeforeButton->setClickListener([this](Widget*) { stepCarousel(-1); });
    m_pContactButton->setPressedZoomEnabled(true);
    m_pContactButton->setClickListener([](Widget*) {
        ScreenKit::playTap();
        ruvo::JniAdAbout::getIntance()->sendMail(VELMORA_CONTACT_MAIL, kMailSubject, "");
    });
    m_pPrivacyButton->setPressedZoomEnabled(true);
    m_pPrivacyButton->setClickListener([](Widget*) {
        ScreenKit::playTap();
        ruvo::JniAdAbout::getIntance()->openUrlWithWebView(VELMORA_PRIVACY_URL);
    });

    // The carousel opens on the stored language, or on the last row when it is not listed.
    m_nOpeningIndex = languageCount() - 1;
    int position = 0;
    if (ruvo::ConfigFile* list = languageList()) {
        for (const auto& [key, row] : list->getAllTables()) {
            if (ruvo::StringTools::isEqual(key, m_sPreviewLanguage, false)) {
                // With three rows and the second one stored, the loop stops at 1; with none
                // matching, the index stays at 2.
                m_nOpeningIndex = position;
                break;
            }
            ++position;
        }
    }
    m_nLanguageIndex = m_nOpeningIndex;
    // Fills the labels and also stores the id of the row on show, even before a step is taken.
    upLanague();
    return true;
}

bool UISetting::findWidgets(Widget* root)
{
    // The labels and sliders may be absent, since `setText`, `setShown` and `showSwitch` skip
    // null; the buttons may not.
    Widget* top = root->findWidget("Panel_Top");
    Widget* content = root->findWidget("ListView_Content");
    m_pBackButton = find<Button>(top, "Button_Back");
    m_pTitle = find<Text>(top, "Label_Title");
    m_pMusicButton = find<Button>(content, "Button_Music");
    m_cMusic = {find<engine::ui::Slider>(content, "Slider_Music"), find<Text>(content, "Label_MusicOpen"),
                find<Text>(content, "Label_MusicClose")};
    m_pMusicTitle = find<Text>(content, "Label_MusicTitle");
    m_pSoundButton = find<Button>(content, "Button_Sound");
    m_cSound = {find<engine::ui::Slider>(content, "Slider_Sound"), find<Text>(content, "Label_SoundOpen"),
                find<Text>(content, "Label_SoundClose")};
    m_pSoundTitle = find<Text>(content, "Label_SoundTitle");
    m_pNextButton = find<Button>(content, "Button_Next");
    m_pBeforeButton = find<Button>(content, "Button_Before");
    m_pLanguageName = find<Text>(content, "Label_language");
    m_pLanguageTitle = find<Text>(content, "Label_LanagueTitle");
    m_pContactButton = find<Button>(content, "Button_ContactUS");
    m_pMessageTitle = find<Text>(content, "Label_MessageTitle");
    m_pPrivacyButton = find<Button>(content, "Button_FaceBook");
    m_pPrivacyTitle = find<Text>(content, "Label_FacebookTitle");
    // Buttons are wired below, so a layout without one of them cannot be used.
    return m_pBackButton != nullptr && m_pMusicButton != nullptr && m_pSoundButton != nullptr &&
           m_pNextButton != nullptr && m_pBeforeButton != nullptr && m_pContactButton != nullptr &&
           m_pPrivacyButton != nullptr;
}

int UISetting::languageCount() const
{
    ruvo::ConfigFile* list = languageList();
    return list == nullptr ? 0 : list->size();
}

void UISetting::initLanJson()
{
    ruvo::ConfigFile* list = languageList();
    // The column `set_text` names the file for this screen's labels; `setLanague` takes the game's
    // file from the column `text`.
    const std::string code = list == nullptr ? std::string() : list->getString(m_sPreviewLanguage, "set_text", "");
    ruvo::TxtReader reader;
    reader.read(ruvo::StringTools::format("Text/lan/%s.txt", code.c_str()));
    Json::Value parsed;
    std::string reason = "not a JSON object";
    if (JsonText::parse(reader.getContextString(), parsed, &reason) && parsed.isObject()) {
        // Replaced only after a successful read: when a file fails, the texts of the last language
        // that could be read stay.
        m_jsonPreview = parsed;
    } else {
        engine::writeConsoleLine("the language preview " + code + " is not read (" + reason + ")");
    }
}

std::string UISetting::previewText(const char* key) const
{
    // Until a first file has been read the value is null, and the labels get empty text.
    if (!m_jsonPreview.isObject()) {
        return {};
    }
    // `get` returns a copy, which the const reference keeps alive to the end of the function. A
    // key that is missing or not a string gives empty text.
    const Json::Value& value = m_jsonPreview.get(key, Json::Value());
    return value.isString() ? value.asString() : std::string();
}

void UISetting::stepCarousel(int step)
{
    ScreenKit::playTap();
    m_nLanguageIndex += step;
    upLanague();
}

void UISetting::upLanague()
{
    const int last = languageCount() - 1;
    // Clamps the index and hides the arrow that leads past an end. With three rows, stepping from
    // 1 to 2 reaches the last branch and hides Next; stepping back to 0 hides Before.
    if (m_nLanguageIndex <= 0) {
        m_nLanguageIndex = 0;
        setShown(m_pNextButton, true);
        setShown(m_pBeforeButton, false);
    } else if (m_nLanguageIndex < last) {
        setShown(m_pNextButton, true);
        setShown(m_pBeforeButton, true);
    } else {
        m_nLanguageIndex = last;
        setShown(m_pNextButton, false);
        setShown(m_pBeforeButton, true);
    }

    if (ruvo::ConfigTable* row = languageRowAt(m_nLanguageIndex)) {
        setText(m_pLanguageName, row->getString("name", ""));
        // The choice is stored at each step, while the game's texts wait for `setLanague`.
        userData()->setSelectLanagerName(row->getString("id", ""));
    }
    // Read back from `UserData`, so when no row was found the preview stays on the stored
    // language.
    m_sPreviewLanguage = userData()->getSelectLanagerName();
    initLanJson();

    setText(m_pTitle, previewText("Setting"));
    setText(m_pMusicTitle, previewText("Music"));
    setText(m_cMusic.openLabel, previewText("Open"));
    setText(m_cMusic.closeLabel, previewText("Close"));
    upMusicVolume();
    setText(m_pSoundTitle, previewText("Second"));
    setText(m_cSound.openLabel, previewText("Open"));
    setText(m_cSound.closeLabel, previewText("Close"));
    upSoundVolume();
    setText(m_pLanguageTitle, previewText("Lanague"));
    setText(m_pMessageTitle, previewText("Message"));
    setText(m_pPrivacyTitle, previewText("Privacy"));
}

void UISetting::setLanague()
{
    // Stepping away and back again ends on the opening index, and then nothing is reloaded.
    if (m_nLanguageIndex == m_nOpeningIndex) {
        return;
    }
    ruvo::ConfigFile* list = languageList();
    const std::string& selected = userData()->getSelectLanagerName();
    // A stored id without a row in the list falls back to the code "en".
    const std::string code = list != nullptr && list->isHaveTable(selected) ? list->getString(selected, "text", "")
                                                                            : std::string("en");
    ruvo::Singleton<GameData>::getIntance()->setLanguage(ruvo::StringTools::format("Text/lan/%s.txt", code.c_str()));
}

void UISetting::showSwitch(const SwitchRow& row, bool on)
{
    if (row.slider != nullptr) {
        row.slider->setPercent(on ? kSliderOn : kSliderOff);
    }
    setShown(row.openLabel, on);
    setShown(row.closeLabel, !on);
}

void UISetting::upMusicVolume()
{
    // The switches set the volume to 0 or 1, so half way tells on from off; another value counts
    // as on above 0.5.
    const bool on = sounds()->getMusicVolume() > 0.5f;
    showSwitch(m_cMusic, on);
    userData()->setIsPlayMusic(on);
}

void UISetting::upSoundVolume()
{
    const bool on = sounds()->getEffectVolume() > 0.5f;
    showSwitch(m_cSound, on);
    userData()->setIsPlaySound(on);
}

void UISetting::changeMusicVolume()
{
    if (sounds()->getMusicVolume() > 0.5f) {
        showSwitch(m_cMusic, false);
        sounds()->setMusicVolume(0.0f);
        userData()->setIsPlayMusic(false);
        return;
    }
    showSwitch(m_cMusic, true);
    sounds()->setMusicVolume(1.0f);
    // The tap is played when switching on and left out when switching off.
    ScreenKit::playTap();
    userData()->setIsPlayMusic(true);
}

void UISetting::changeSoundVolume()
{
    if (sounds()->getEffectVolume() > 0.5f) {
        showSwitch(m_cSound, false);
        sounds()->setEffectVolume(0.0f);
        userData()->setIsPlaySound(false);
        return;
    }
    showSwitch(m_cSound, true);
    sounds()->setEffectVolume(1.0f);
    // Played after the effect volume is back at 1, so a tap that goes through the effects can be
    // heard.
    ScreenKit::playTap();
    userData()->setIsPlaySound(true);
}
