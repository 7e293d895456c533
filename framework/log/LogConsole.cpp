/*
 * Sends each line built by formatLine to the engine's console, dropping any it cannot format.
 */
#include "framework/log/LogConsole.h"

#include "engine/host/Console.h"

namespace ruvo {

void LogConsole::__log(Level level, const std::string& format, va_list arguments)
{
    if (const std::string* line = formatLine(level, format, arguments)) {
        engine::writeConsoleLine(*line);
    }
}

} // namespace ruvo
