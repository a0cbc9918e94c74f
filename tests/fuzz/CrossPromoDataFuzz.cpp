// The cross-promotion readers take outside input: the catalogue and the game's list come
// from remote settings, the downloads record and the packaged cache from stored text.
// Reading must give a value or a reason, never crash; a value read back from what it writes
// must be the same. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "game/hooks/CrossPromoPrefs.h"
#include "sdk/crosspromo/Models/CrossPromoData.h"
#include "sdk/crosspromo/Models/LocalCache.h"
#include "sdk/crosspromo/Models/ModuleData.h"

using namespace BrenmoorGames::HeraldaModule::Models;

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
    std::string error;
    auto read = Record::Parse(text, error);
    if (!read) {
        if (error.empty()) std::abort();
        return;
    }
    auto again = Record::Parse(read->ToJson(), error);
    if (!again || again->ToJson() != read->ToJson()) std::abort();
}

void Catalogue(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return;
    CrossPromoData catalogue;
    engine::ReadFields(parsed, catalogue, engine::UnknownMembers::Ignore);
    for (const auto& [key, promo] : catalogue.Promos)
        for (auto resolution : {BrenmoorGames::HeraldaModule::Resolution::LowResolution,
                                BrenmoorGames::HeraldaModule::Resolution::HighResolution})
            for (const std::string& url : promo.Images(resolution)) (void)url.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: RoundTrip<ModuleData>(text); break;
        case 1: RoundTrip<LocalCache>(text); break;
        case 2: Catalogue(text); break;
        default: {
            std::string error;
            if (!game::CrossPromoPrefsList::Parse(text, error) && error.empty()) std::abort();
        }
    }
    return 0;
}
