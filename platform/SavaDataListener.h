#pragma once
// The base of an object whose state is kept both on the device (stored settings) and in the
// platform's cloud save, each copy tagged with a version; on loading, the newer copy wins.
#include <string>

namespace ruvo {

/// Both copies are the envelope {"version": int, "data": string} in compact JSON; the device copy
/// is stored under the player's user id ("default" when the platform gave none).
///
/// Registers itself with the platform bridge on construction and leaves on destruction; the
/// bridge calls `setNetData` (game thread) with every cloud-save text it delivers meanwhile.
/// Versions start at -1 (no copy read yet) and grow with each `savaData`.
class SavaDataListener
{
public:
    SavaDataListener();
    SavaDataListener(const SavaDataListener&) = delete;
    SavaDataListener& operator=(const SavaDataListener&) = delete;
    virtual ~SavaDataListener();

    virtual std::string getJsonData();
    /// Applies the chosen copy's data; a subclass does the work here.
    virtual bool setDataWithJson(std::string json);
    virtual void savaJsonDataFromLua(std::string json);
    virtual std::string getLocalDataToLua();
    virtual std::string getNetDataToLua();
    virtual int getLocalVersion();
    virtual int getNetVersion();
    /// Writes the device copy with the current save count as its version; true.
    virtual bool savaLocalData();
    /// Reads the device copy; false (version 0, no data) when it is absent or malformed.
    virtual bool getLocalData();
    /// Sends the cloud copy; whether the platform call was made.
    virtual bool savaNetData();
    /// Asks for the cloud copy, which arrives later through `setNetData`; whether the request was made.
    virtual bool getNetData();

    /// The last cloud-save text received; callable from any thread.
    static void setData(std::string text);
    static std::string getGlobleNetString();

    /// Applies a cloud-save envelope: a malformed or empty one counts as version 0 without data.
    void setNetData(std::string text);
    /// One save: count up, then the device copy, then the cloud copy.
    void savaData();
    /// Load: ask for the cloud copy, read the device copy and apply the newer one (the cloud copy on
    /// a tie); nothing is applied while the cloud's answer has not arrived.
    void getData();

    /// The last cloud-save text; guarded by `JniAbout::queueLock()`.
    static std::string g_sSavaData;

protected:
    std::string m_sJsonData;
    int m_nSavaCount = 0;
    std::string m_sNetData;
    int m_nNetVersion = -1;
    std::string m_sLocalData;
    int m_nLocalVersion = -1;
};

} // namespace ruvo
