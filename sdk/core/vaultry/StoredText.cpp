/*
 * Chains encoding, encryption and Base64 to turn a map into text, and runs the inverse steps in
 * reverse order to read it.
 */
#include "sdk/core/vaultry/StoredText.h"

#include <stdexcept>

#include "sdk/core/vaultry/Base64.h"
#include "sdk/core/vaultry/Encryptor.h"
#include "sdk/core/vaultry/VaultryUtils.h"

namespace BrenmoorGames::VaultryModule {

std::string StoredText::Make(const ValueMap& values) {
    return Base64::Encode(Encryptor::Encrypt(VaultryUtils::Encode(Value(values))));
}

ValueMap StoredText::Read(std::string_view text) {
    Value contents = VaultryUtils::Decode(Encryptor::Decrypt(Base64::Decode(text)));
    // Points into contents, so the map is moved out below rather than copied.
    ValueMap* map = contents.get<ValueMap>();
    if (!map) throw std::runtime_error("the stored value is not a map");
    return std::move(*map);
}

}  // namespace BrenmoorGames::VaultryModule
