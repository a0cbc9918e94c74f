#include "app/RemoteData.h"

#include "engine/core/Assets.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace app {

RemoteData RemoteData::Packaged(const engine::Resources& resources) {
    auto packaged = engine::LoadAsset<RemoteData>(resources, "RemoteData");
    if (!packaged) engine::LogError("RemoteData", "no usable packaged RemoteData; using built-in defaults");
    RemoteData data = packaged.value_or(RemoteData{});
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
