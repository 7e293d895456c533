/*
 * Saves an object's text as versioned envelopes in two places and chooses between them on loading.
 * A save raises the counter and stamps both copies with it, one going to the settings and one to
 * the platform bridge. Loading takes two stages, because `setNetData` only records the cloud's
 * answer and the choice is made in `getData`. A subclass takes part by overriding `getJsonData`
 * and `setDataWithJson`. The static text is separate from the per-object copies and is guarded by
 * the bridge's queue lock.
 */
#include "platform/SavaDataListener.h"

#include "engine/host/Console.h"
#include "engine/host/SettingsStore.h"
#include "framework/tools/Singleton.h"
#include "platform/CommonInfo.h"
#include "platform/JniAbout.h"
#include "platform/JsonMembers.h"

#include <algorithm>
#include <mutex>

namespace ruvo {
namespace {

struct Envelope
{
    int version = 0;
    std::string data;
};

std::string envelopeText(int version, const std::string& data)
{
    Json::Value envelope(Json::objectValue);
    envelope["version"] = version;
    // The data goes in as a string, not as nested JSON: `{"a":1}` is stored as `"{\"a\":1}"`, and
    // `parseEnvelope` expects it in that form.
    envelope["data"] = data;
    return json::writeCompact(envelope);
}

/// The envelope in the text, when it is a JSON object with an integer "version" and a string "data".
std::optional<Envelope> parseEnvelope(const std::string& text, const char* what)
{
    const auto root = json::parseObject(text, what);
    if (!root) {
        return std::nullopt;
    }
    const auto version = json::intMember(*root, "version");
    // Not const, so that the possibly long text can be moved into the result.
    auto data = json::stringMember(*root, "data");
    if (!version || !data) {
        return std::nullopt;
    }
    return Envelope{*version, std::move(*data)};
}

// Read anew on each access, so the device copy belongs to whichever user id is set at that moment.
std::string localKey()
{
    return Singleton<CommonInfo>::getIntance()->userId;
}

} // namespace

std::string SavaDataListener::g_sSavaData;

SavaDataListener::SavaDataListener()
{
    JniAbout::getIntance()->addSavaDataListener(this);
}

SavaDataListener::~SavaDataListener()
{
    JniAbout::getIntance()->removeSavaDataListener(this);
}

std::string SavaDataListener::getJsonData()
{
    return m_sJsonData;
}

// The base accepts the data and drops it.
bool SavaDataListener::setDataWithJson(std::string /*json*/)
{
    return true;
}

void SavaDataListener::savaJsonDataFromLua(std::string json)
{
    // Must be set before `savaData`, since both copies fetch their content through `getJsonData`,
    // which by default returns this member.
    m_sJsonData = std::move(json);
    savaData();
}

std::string SavaDataListener::getLocalDataToLua()
{
    return m_sLocalData;
}

std::string SavaDataListener::getNetDataToLua()
{
    return m_sNetData;
}

int SavaDataListener::getLocalVersion()
{
    return m_nLocalVersion;
}

int SavaDataListener::getNetVersion()
{
    return m_nNetVersion;
}

bool SavaDataListener::savaLocalData()
{
    m_nLocalVersion = m_nSavaCount;
    m_sLocalData = getJsonData();
    engine::SettingsStore::instance().setStringForKey(localKey(),
                                                      envelopeText(m_nLocalVersion, m_sLocalData));
    return true;
}

bool SavaDataListener::getLocalData()
{
    const auto envelope = parseEnvelope(engine::SettingsStore::instance().getStringForKey(localKey()), "device save envelope");
    if (!envelope) {
        // 0 means "looked, nothing usable", unlike -1, which would hold `getData` back.
        m_nLocalVersion = 0;
        m_sLocalData.clear();
        return false;
    }
    m_nLocalVersion = envelope->version;
    m_sLocalData = envelope->data;
    return true;
}

bool SavaDataListener::savaNetData()
{
    m_nNetVersion = m_nSavaCount;
    m_sNetData = getJsonData();
    return JniAbout::getIntance()->savaData(envelopeText(m_nNetVersion, m_sNetData));
}

bool SavaDataListener::getNetData()
{
    const bool requested = JniAbout::getIntance()->getSavaData();
    // Without a request no answer will come, so -1 becomes 0 and `getData` can go on with the
    // device copy. A version received earlier is kept.
    if (!requested && m_nNetVersion == -1) {
        m_nNetVersion = 0;
    }
    return requested;
}

void SavaDataListener::setData(std::string text)
{
    std::lock_guard<std::mutex> lock(JniAbout::queueLock());
    g_sSavaData = std::move(text);
}

std::string SavaDataListener::getGlobleNetString()
{
    std::lock_guard<std::mutex> lock(JniAbout::queueLock());
    return g_sSavaData;
}

void SavaDataListener::setNetData(std::string text)
{
    engine::writeConsoleLine("SavaDataListener::setNetData:" + text);
    const auto envelope = parseEnvelope(text, "cloud save envelope");
    if (!envelope) {
        m_nNetVersion = 0;
        m_sNetData.clear();
        return;
    }
    // Negative versions are raised to 0, because -1 is reserved for an answer that has not
    // arrived.
    m_nNetVersion = std::max(envelope->version, 0);
    m_sNetData = envelope->data;
}

void SavaDataListener::savaData()
{
    // Counted first, so both copies carry the same version and the first save gets 1, above the 0
    // of a missing copy.
    ++m_nSavaCount;
    savaLocalData();
    savaNetData();
}

void SavaDataListener::getData()
{
    getNetData();
    getLocalData();
    if (m_nNetVersion == -1 || m_nLocalVersion == -1) {
        return;
    }
    // Device 4 against cloud 3 applies the device copy; 3 against 3 applies the cloud copy. If
    // both are missing, 0 against 0 hands an empty string to `setDataWithJson`.
    if (m_nLocalVersion > m_nNetVersion) {
        setDataWithJson(m_sLocalData);
    } else {
        setDataWithJson(m_sNetData);
    }
}

} // namespace ruvo
