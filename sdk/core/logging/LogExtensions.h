#pragma once
// Logging named after the source: an object's type name, a scene object's name or an
// exception's type. The helper's name only sets the gate; the line is written at the
// logger's own level.
#include <exception>

#include "sdk/core/logging/LogManager.h"
#include "sdk/core/logging/TypeName.h"

namespace engine {
class GameObject;
}

namespace BrenmoorGames::Utilities {

template <class Source>
void Warn(const Source& source, LogMessage message) {
    Logger& logger = LogManager::GetLogger(ShortTypeNameOf(source));
    if (logger.IsWarnEnabled()) LogManager::Call(logger, message);
}

void Debug(const engine::GameObject& source, LogMessage message);
void Warn(const engine::GameObject& source, LogMessage message);
void Error(const engine::GameObject& source, LogMessage message);

/// The logger is named after the exception's type ("runtime_error").
void Log(const std::exception& exception, LogMessage message);

}  // namespace BrenmoorGames::Utilities
