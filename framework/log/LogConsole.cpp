#include "framework/log/LogConsole.h"

#include "engine/host/Console.h"
#include "framework/log/Log.h"

namespace ruvo {

void LogConsole::__log(Level level, std::string format, va_list arguments)
{
    std::string message;
    if (formatMessage(format, arguments, message)) {
        engine::writeConsoleLine(Log::formater(level) + message);
    }
}

} // namespace ruvo
