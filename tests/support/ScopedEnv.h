#pragma once
// Sets (or, with nullopt, unsets) environment variables for the life of the object and puts
// back what each said before, however the test ends.
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ScopedEnv {
public:
    /// Every variable in `names` says `value`.
    ScopedEnv(std::initializer_list<const char*> names, const std::optional<std::string>& value) {
        for (const char* name : names) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Put(name, value);
        }
    }
    ScopedEnv(const char* name, const std::optional<std::string>& value) : ScopedEnv({name}, value) {}
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) Put(name, value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace testsupport
