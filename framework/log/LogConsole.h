#pragma once
#include "framework/log/BaseLog.h"

namespace ruvo {

/// Writes each line, the logger's prefix followed by the message, to the engine's console.
class LogConsole : public BaseLog
{
protected:
    void __log(Level level, const std::string& format, va_list arguments) override;
};

} // namespace ruvo
