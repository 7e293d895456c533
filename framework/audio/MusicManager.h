#pragma once
// The game's music and sound effects, played by numeric sound id from the sound table.
#include "framework/tools/Singleton.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ruvo {

class ConfigTable;

/// Reached through `ruvo::Singleton<MusicManager>::getIntance()`; lives until the process ends.
///
/// The sound table (`initMusicData`) maps each sound id to a file below the sound folder; game code
/// asks for music 4 or effect 19 and never names a file. There is one current music track: starting
/// a track stops the previous one. Every effect started is remembered until it ends, so volume
/// changes and stops reach all of those still sounding.
///
/// Music and effects can be switched off in two ways: a volume of 0 (the settings), or `pauseMusic`
/// (the revive offer), after which a new track starts paused until `resumeMusic`.
///
/// Usage:
///     auto* sounds = ruvo::Singleton<ruvo::MusicManager>::getIntance();
///     sounds->initMusicData("Text/Music.dat", "Music");
///     sounds->playMusic(4, true);
///     sounds->playEffect(19, false);
class MusicManager
{
public:
    MusicManager();
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    /// Reads the tab-separated sound table once: column 0 is the sound id, the column named "res"
    /// (any case) the file name below `folder`. Later calls change nothing.
    void initMusicData(const std::string& file, const std::string& folder);

    /// The id's file as the one current track. 0 (and a log line) for an id the table lacks.
    int playMusic(const int& soundId, const bool& loop);
    /// "" and "*" play nothing and give -1; otherwise the audio id (negative when the file fails).
    int playMusic(const std::string& name, const bool& loop);
    /// The id's file as an effect. -1 (and a log line) for an id the table lacks.
    int playEffect(const int& soundId, const bool& loop);
    /// "" and "*" play nothing and give -1; otherwise the audio id (negative when the file fails).
    int playEffect(const std::string& name, const bool& loop);
    /// As `playEffect(soundId, loop)`; `onFinish` is called on the game thread with the audio id and the
    /// file path once the effect has ended (run out or stopped). Nothing is installed for a failed play.
    int playEffect(const int& soundId, const bool& loop, std::function<void(int, const std::string&)> onFinish);
    /// Decodes the id's file ahead of its first play.
    void loadMusic(const int& soundId);
    /// Starts decoding the id's file off the game thread, ahead of its first play.
    void prefetchMusic(const int& soundId);

    /// A negative volume is ignored; the stored volume is applied to the current track either way.
    void setMusicVolume(const float& volume);
    /// A negative volume is ignored; the stored volume is applied to every effect started.
    void setEffectVolume(const float& volume);
    float getMusicVolume() const { return m_fMusicVolume; }
    float getEffectVolume() const { return m_fEffectVolume; }

    void pauseMusic();
    /// Resumes the current track, looping, when `pauseMusic` had paused it.
    void resumeMusic();
    void pauseEffect();
    /// Lets new effects sound again; effects paused by `pauseEffect` stay paused.
    void resumeEffect();

    /// Stops the current track; its id stays the current music.
    void stopMusic();
    void stopEffect(const int& audioId);
    void stopAllEffects();
    /// The effects remembered: started, and not known to have ended.
    std::size_t getStartedEffectCount() const { return m_vecEffects.size(); }

    /// The whole audio engine, for the trip to the background and back.
    void pauseAll();
    void resumeAll();
    void enterBackground();
    void enterForeground();

private:
    /// The file name of a sound id; nothing (after the log line) when the table lacks it.
    std::optional<std::string> findFileName(const int& soundId, const char* caller) const;
    std::string pathOf(const std::string& name) const;
    /// The full path of a sound id's effect, kept from its first play (the table is read once);
    /// null when the table lacks the id or names no file.
    const std::string* effectPathOf(const int& soundId);
    int startEffect(const std::string& path, const bool& loop);
    /// Drops the effects that have run out or were stopped, so the set holds only live ones.
    void forgetEndedEffects();

    bool m_bIsMusicOn = true;
    bool m_bIsEffectOn = true;
    ConfigTable* m_pSoundTable = nullptr;
    std::string m_strFolder;
    float m_fMusicVolume = 1.0f;
    float m_fEffectVolume = 1.0f;
    int m_nCurrentMusic = -1;
    std::unordered_map<int, std::string> m_mapEffectPaths;
    /// Sorted; a vector, so that starting an effect allocates nothing.
    std::vector<int> m_vecEffects;
};

} // namespace ruvo
