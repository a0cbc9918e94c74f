#include "app/RemoteData.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace app {

RemoteData RemoteData::Packaged(const engine::Resources& resources) {
    RemoteData data;
    if (auto text = resources.LoadText("RemoteData")) {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) engine::LogError("RemoteData", "packaged RemoteData is not valid JSON");
        else
            for (const auto& problem : engine::ReadFields(json, data)) engine::LogError("RemoteData", problem);
    } else {
        engine::LogError("RemoteData", "no packaged RemoteData; using built-in defaults");
    }
    // The texts are packaged once, as resources of their own, instead of copied into the asset.
    const std::pair<std::string*, const char*> texts[] = {
        {&data.orderedLevelOrder, "OrderedLevelOrder"},
        {&data.levelOrder, "LevelOrder"},
        {&data.levelOrder1, "LevelOrder1"},
        {&data.levelOrder2, "LevelOrder2"},
        {&data.levelOrder3, "LevelOrder3"},
        {&data.levelOrder4, "LevelOrder4"},
        {&data.levelOrder5, "LevelOrder5"},
        {&data.notificationSchedulesRemote, "NotificationSchedules"},
        {&data.notificationContextRemote, "NotificationContexts"},
        {&data.crossPromoPrefs, "CrossPromoPrefs"},
    };
    for (auto [field, resource] : texts)
        if (field->empty()) field->assign(resources.LoadText(resource).value_or(""));
    return data;
}

}  // namespace app
