#pragma once
#include "framework/log/BaseLog.h"

namespace ruvo {

/// Appends each line to "Log.txt" in the writable folder. Making one creates or empties the file.
class LogFile : public BaseLog
{
public:
    LogFile();
    const std::string& getFilePath() const { return m_strFilePath; }

protected:
    /// A file that cannot be opened loses the line.
    void __log(Level level, const std::string& format, va_list arguments) override;

private:
    std::string m_strFilePath;
};

} // namespace ruvo
