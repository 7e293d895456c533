/*
 * Empties the log file on construction, then appends one formatted line per call.
 */
#include "framework/log/LogFile.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"

#include <fstream>

namespace ruvo {

LogFile::LogFile() : m_strFilePath(engine::AssetFiles::instance().getWritablePath() + "Log.txt")
{
    engine::writeConsoleLine("LogFile------------------" + m_strFilePath);
    std::ofstream(m_strFilePath, std::ios::trunc);
}

void LogFile::__log(Level level, const std::string& format, va_list arguments)
{
    const std::string* line = formatLine(level, format, arguments);
    if (line == nullptr) {
        return;
    }
    // Opened for each line and closed on return, so no handle is held between lines; append mode
    // keeps the earlier ones.
    std::ofstream file(m_strFilePath, std::ios::app);
    if (file) {
        file << *line << '\n';
        file.flush();
    }
}

} // namespace ruvo
