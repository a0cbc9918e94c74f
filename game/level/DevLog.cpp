/*
 * Writes an informational log line only if a boot state is given and does not hide these messages.
 */
#include "engine/platform/PlatformLog.h"
#include "game/level/IBootState.h"

namespace game {

void DevLog(const IBootState* boot, std::string_view line) {
    if (boot && !boot->HideAppInitializeDebugMessages()) engine::PlatformLog::Write(engine::LogSeverity::Info, "", line);
}

}  // namespace game
