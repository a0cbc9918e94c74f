/*
 * Turns the download record into its stored text and back; parsing and failure handling come from
 * the shared record templates.
 */
#include "sdk/crosspromo/Models/ModuleData.h"

#include "sdk/crosspromo/Models/RecordJson.h"

namespace BrenmoorGames::HeraldaModule::Models {

std::optional<ModuleData> ModuleData::Parse(std::string_view text, std::string& error) {
    return ParseRecord<ModuleData>(text, error);
}
std::string ModuleData::ToJson() const { return WriteRecord(*this); }

}  // namespace BrenmoorGames::HeraldaModule::Models
