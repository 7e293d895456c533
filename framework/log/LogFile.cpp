#include "framework/log/LogFile.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"
#include "framework/log/Log.h"

#include <fstream>

namespace ruvo {

LogFile::LogFile() : m_strFilePath(engine::AssetFiles::instance().getWritablePath() + "Log.txt")
{
    engine::writeConsoleLine("LogFile------------------" + m_strFilePath);
    std::ofstream(m_strFilePath, std::ios::trunc);
}

void LogFile::__log(Level level, std::string format, va_list arguments)
{
    std::string message;
    if (!formatMessage(format, arguments, message)) {
        return;
    }
    std::ofstream file(m_strFilePath, std::ios::app);
    if (file) {
        file << Log::formater(level) << message << '\n';
        file.flush();
    }
}

} // namespace ruvo
