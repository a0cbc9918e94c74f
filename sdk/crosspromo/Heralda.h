#pragma once
// Cross-promotion: the catalogue of the maker's other games (a remote setting), every
// catalogue image downloaded into the persistent data folder while the module starts,
// videos downloaded when first needed, what was downloaded kept across launches, the
// choice of a promo and the tap on one. Main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/time/Routine.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/crosspromo/HeraldaConfig.h"
#include "sdk/crosspromo/HeraldaDebugger.h"
#include "sdk/crosspromo/Models/ModuleData.h"
#include "sdk/crosspromo/Resolution.h"

namespace engine {
class Texture;
class WebOperation;
}  // namespace engine

namespace BrenmoorGames::HeraldaModule {

class Heralda final : public Toolkin::Module<Heralda, HeraldaConfig, HeraldaDebugger> {
public:
    static constexpr const char* kTag = "Heralda";
    static constexpr const char* kPersistentDataKey = "persistentData";
    static constexpr const char* kMigrationKey = "heralda_toPersistentData";

    using Promo = std::optional<Models::CrossPromo>;
    using Operation = std::shared_ptr<engine::WebOperation>;

    Utilities::ILog& Logger() override;

    /// Initialized, and the catalogue has a promo.
    static bool CanShowCrossPromo();
    /// The configuration's catalogue; null without a configuration.
    static Models::CrossPromoData* CrossPromoData();
    static Promo GetPinnedPromo();
    static Promo GetMappedPromo(const std::string& map);
    static Promo GetRandomPromo();

    /// The downloaded image at `index` of `resolution`'s list, else the packaged image.
    static std::shared_ptr<engine::Texture> LoadImage(const Models::CrossPromo& promo, Resolution resolution, int index);
    static std::shared_ptr<engine::Texture> LoadRandomImage(const Models::CrossPromo& promo, Resolution resolution);
    static std::shared_ptr<engine::Texture> LoadLocalImage(const Models::CrossPromo& promo);

    static bool IsVideoAvailable(const Models::CrossPromo& promo);
    static std::optional<std::string> GetVideoPath(const Models::CrossPromo& promo);
    static std::optional<std::string> GetLocalVideoPath(const Models::CrossPromo& promo);
    /// The running download of the promo's video; null when there is nothing to download.
    static Operation DownloadVideo(const Promo& promo);

    /// Sends the impression request, then opens the promo's clickUrl; a tap while one is
    /// being handled is ignored.
    static void Click(const Models::CrossPromo& promo);

    /// What was downloaded, read from the preferences on first use.
    static Models::ModuleData& Data();

protected:
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Heralda, HeraldaConfig, HeraldaDebugger>;
    Heralda() = default;
    ~Heralda() override;

    void Prepare();
    void ForgetMissingFiles();
    engine::Routine DownloadImages(std::vector<std::string> urls, std::function<void()> done);
    void OnTimeout();
    void StopListening();
    void SaveModuleData();

    SetResult setResult_;
    std::optional<Models::ModuleData> moduleData_;
    std::map<std::string, Operation> videoDownloads_;  // video URL → running download
    bool sendingImpression_ = false;
    engine::OwnedComponentTypes componentTypes_;  // the views, while the module lives
};

}  // namespace BrenmoorGames::HeraldaModule
