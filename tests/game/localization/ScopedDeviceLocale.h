#pragma once
// Sets the locale environment the device language is read from, and restores it.
#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace testsupport {

class ScopedDeviceLocale {
public:
    /// `locale` is what every locale variable says; null unsets them all.
    explicit ScopedDeviceLocale(const char* locale)
        : env_({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"},
               locale ? std::optional<std::string>(locale) : std::nullopt) {}

private:
    ScopedEnv env_;
};

}  // namespace testsupport
