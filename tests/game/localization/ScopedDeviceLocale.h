#pragma once
// Sets the locale environment the device language is read from, and restores it.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ScopedDeviceLocale {
public:
    /// `locale` is what every locale variable says; null unsets them all.
    explicit ScopedDeviceLocale(const char* locale) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (locale) setenv(name, locale, 1);
            else unsetenv(name);
        }
    }
    ~ScopedDeviceLocale() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    ScopedDeviceLocale(const ScopedDeviceLocale&) = delete;
    ScopedDeviceLocale& operator=(const ScopedDeviceLocale&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace testsupport
