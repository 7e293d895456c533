/*
 * Turns sound ids into file paths through a table read once, and hands those paths to the audio
 * engine. A play by id runs from the table lookup through the folder prefix to the engine, while a
 * play by name joins after the lookup. The audio ids the engine returns are the shared state: one
 * for the current track and a sorted list for the effects, which the volume, pause and stop calls
 * work on. The table must be loaded before the first play by id, since until then an id counts as
 * missing.
 */
#include "framework/audio/MusicManager.h"

#include "engine/audio/AudioEngine.h"
#include "framework/config/ConfigTable.h"
#include "framework/config/ExcelParser.h"
#include "framework/log/Log.h"
#include "framework/tools/StringTools.h"

#include <algorithm>

namespace ruvo {

namespace {

const char* const kNoFileName = "HAVE_NO_FIELD";
const char* const kFileColumn = "res";

engine::AudioEngine& audio()
{
    return engine::AudioEngine::instance();
}

bool playsNothing(const std::string& name)
{
    return name.empty() || name == "*";
}

} // namespace

MusicManager::MusicManager()
{
    // Neither call reaches the audio engine here: no track is current yet (-1) and the effect list
    // is empty, so only the stored volumes are set.
    setMusicVolume(1.0f);
    setEffectVolume(1.0f);
}

MusicManager::~MusicManager()
{
    // The manager owns the table; deleting null is harmless when initMusicData never ran.
    delete m_pSoundTable;
}

void MusicManager::initMusicData(const std::string& file, const std::string& folder)
{
    // The first load is final, which lets effectPathOf keep its finished paths without refreshing
    // them.
    if (m_pSoundTable != nullptr) {
        return;
    }
    m_strFolder = folder;
    ExcelParser parser;
    parser.parser(file);
    m_pSoundTable = new ConfigTable();
    const unsigned int rows = parser.getRowCount();
    const int columns = parser.getColumnCount();
    // The loop goes on after a match, so with two "res" columns the later one overwrites the file
    // names of the earlier one.
    for (int column = 0; column < columns; ++column) {
        if (!StringTools::isEqual(parser.getContext(0, column), kFileColumn, true)) {
            continue;
        }
        // Row 0 holds the column names. A row with 19 in column 0 and hit.mp3 under "res" is
        // stored as field '19' with the text 'hit.mp3'.
        for (unsigned int row = 1; row < rows; ++row) {
            m_pSoundTable->setString(parser.getContext(row, 0), parser.getContext(row, column));
        }
    }
}

std::optional<std::string> MusicManager::findFileName(const int& soundId, const char* caller) const
{
    // The table is keyed by text, so id 19 is looked up as '19'.
    const std::string key = StringTools::toString(soundId);
    if (m_pSoundTable == nullptr || !m_pSoundTable->isHaveField(key)) {
        Log::getIntance()->doLog(BaseLog::Debug, "[%s]================>ID=%d的信息不存在", caller, soundId);
        return std::nullopt;
    }
    return m_pSoundTable->getString(key, kNoFileName);
}

std::string MusicManager::pathOf(const std::string& name) const
{
    return m_strFolder + "/" + name;
}

int MusicManager::playMusic(const int& soundId, const bool& loop)
{
    const std::optional<std::string> name = findFileName(soundId, "playMusic");
    // An id the table lacks returns before the running track is touched, so that track goes on
    // playing.
    return name ? playMusic(*name, loop) : 0;
}

int MusicManager::playMusic(const std::string& name, const bool& loop)
{
    if (playsNothing(name)) {
        return -1;
    }
    // The old track is stopped before its id is overwritten; afterwards nothing here could reach
    // it.
    if (m_nCurrentMusic >= 0) {
        audio().stop(m_nCurrentMusic);
    }
    m_nCurrentMusic = audio().play2d(pathOf(name), loop, m_fMusicVolume);
    // While music is off the track is still started and then paused, so that resumeMusic has an id
    // to wake.
    if (!m_bIsMusicOn) {
        audio().pause(m_nCurrentMusic);
    }
    return m_nCurrentMusic;
}

const std::string* MusicManager::effectPathOf(const int& soundId)
{
    // Only ids that gave a path are kept; a missing one goes through the lookup and its log line
    // again on each play.
    if (const auto known = m_mapEffectPaths.find(soundId); known != m_mapEffectPaths.end()) {
        return &known->second;
    }
    const std::optional<std::string> name = findFileName(soundId, "playEffect");
    if (!name || playsNothing(*name)) {
        return nullptr;
    }
    // The returned pointer stays valid while the map grows, because an unordered_map does not move
    // its elements on a rehash and nothing here erases one.
    return &m_mapEffectPaths.emplace(soundId, pathOf(*name)).first->second;
}

int MusicManager::playEffect(const int& soundId, const bool& loop)
{
    const std::string* path = effectPathOf(soundId);
    return path != nullptr ? startEffect(*path, loop) : -1;
}

int MusicManager::playEffect(const std::string& name, const bool& loop)
{
    return playsNothing(name) ? -1 : startEffect(pathOf(name), loop);
}

int MusicManager::startEffect(const std::string& path, const bool& loop)
{
    forgetEndedEffects();
    const int audioId = audio().play2d(path, loop, m_fEffectVolume);
    // lower_bound finds the sorted place: with 3, 7 and 9 held, id 8 goes in before 9. An id
    // already held is not added twice.
    const auto at = std::lower_bound(m_vecEffects.begin(), m_vecEffects.end(), audioId);
    if (at == m_vecEffects.end() || *at != audioId) {
        m_vecEffects.insert(at, audioId);
    }
    if (!m_bIsEffectOn) {
        audio().pause(audioId);
    }
    return audioId;
}

int MusicManager::playEffect(const int& soundId, const bool& loop,
                             std::function<void(int, const std::string&)> onFinish)
{
    const int audioId = playEffect(soundId, loop);
    if (audioId < 0) {
        return -1;
    }
    // The callback can be attached only after the play, because it is registered under the audio
    // id the play returns.
    audio().setFinishCallback(audioId, std::move(onFinish));
    return audioId;
}

void MusicManager::loadMusic(const int& soundId)
{
    if (const std::optional<std::string> name = findFileName(soundId, "loadMusic")) {
        // A file that cannot be decoded has been reported by the audio engine; its play will fail too.
        static_cast<void>(audio().preload(pathOf(*name)));
    }
}

void MusicManager::prefetchMusic(const int& soundId)
{
    if (const std::optional<std::string> name = findFileName(soundId, "prefetchMusic")) {
        audio().prefetch(pathOf(*name));
    }
}

void MusicManager::setMusicVolume(const float& volume)
{
    if (volume >= 0.0f) {
        m_fMusicVolume = volume;
    }
    if (m_nCurrentMusic >= 0) {
        audio().setVolume(m_nCurrentMusic, m_fMusicVolume);
    }
}

void MusicManager::setEffectVolume(const float& volume)
{
    if (volume >= 0.0f) {
        m_fEffectVolume = volume;
    }
    forgetEndedEffects();
    for (int audioId : m_vecEffects) {
        audio().setVolume(audioId, m_fEffectVolume);
    }
}

void MusicManager::pauseMusic()
{
    if (m_bIsMusicOn) {
        audio().pause(m_nCurrentMusic);
    }
    m_bIsMusicOn = false;
}

void MusicManager::resumeMusic()
{
    if (!m_bIsMusicOn) {
        // The loop is set whatever playMusic was given, so a track started with loop false repeats
        // from here on.
        audio().resume(m_nCurrentMusic);
        audio().setLoop(m_nCurrentMusic, true);
    }
    m_bIsMusicOn = true;
}

void MusicManager::pauseEffect()
{
    // A second call in a row pauses nothing more; effects started in between were already paused
    // by startEffect.
    if (m_bIsEffectOn) {
        for (int audioId : m_vecEffects) {
            audio().pause(audioId);
        }
    }
    m_bIsEffectOn = false;
}

void MusicManager::resumeEffect()
{
    m_bIsEffectOn = true;
}

void MusicManager::stopMusic()
{
    // Because the id is kept, the next playMusic stops it once more before starting its own track.
    audio().stop(m_nCurrentMusic);
}

void MusicManager::stopEffect(const int& audioId)
{
    // The engine is asked to stop whatever id is given, even one not in the list. The search below
    // relies on the list being sorted.
    audio().stop(audioId);
    const auto at = std::lower_bound(m_vecEffects.begin(), m_vecEffects.end(), audioId);
    if (at != m_vecEffects.end() && *at == audioId) {
        m_vecEffects.erase(at);
    }
}

void MusicManager::stopAllEffects()
{
    for (int audioId : m_vecEffects) {
        audio().stop(audioId);
    }
    m_vecEffects.clear();
}

void MusicManager::forgetEndedEffects()
{
    // The fire sound plays with every volley: kept for ever, ended ids would make every volume
    // change and every stop walk tens of thousands of them.
    const auto ended = [](int audioId) {
        return audio().getState(audioId) == engine::AudioEngine::PlayState::Over;
    };
    // remove_if keeps the order of the remaining ids, so the list stays sorted for the binary
    // searches in startEffect and stopEffect.
    m_vecEffects.erase(std::remove_if(m_vecEffects.begin(), m_vecEffects.end(), ended), m_vecEffects.end());
}

void MusicManager::pauseAll()
{
    // The music and effect switches are not changed, so new plays still follow the last pauseMusic
    // or pauseEffect.
    audio().pauseAll();
}

void MusicManager::resumeAll()
{
    audio().resumeAll();
}

void MusicManager::enterBackground()
{
    pauseAll();
}

void MusicManager::enterForeground()
{
    resumeAll();
}

} // namespace ruvo
