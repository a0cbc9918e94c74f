/*
 * Converts the packaged-copy record to and from JSON text through the shared record templates,
 * which decide what counts as an error.
 */
#include "sdk/crosspromo/Models/LocalCache.h"

#include "sdk/crosspromo/Models/RecordJson.h"

namespace BrenmoorGames::HeraldaModule::Models {

std::optional<LocalCache> LocalCache::Parse(std::string_view text, std::string& error) {
    return ParseRecord<LocalCache>(text, error);
}
std::string LocalCache::ToJson() const { return WriteRecord(*this); }

}  // namespace BrenmoorGames::HeraldaModule::Models
