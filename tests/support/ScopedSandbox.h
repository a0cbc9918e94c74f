#pragma once
// Sends every endpoint to a sandbox base for the life of the object, cleared again however the
// test ends, so no later test talks to a server that is gone.
#include <string>

#include "engine/net/EndpointOverride.h"

namespace testsupport {

class ScopedSandbox {
public:
    explicit ScopedSandbox(const std::string& base) : accepted_(engine::EndpointOverride::SetSandbox(base)) {}
    ~ScopedSandbox() { engine::EndpointOverride::ClearSandbox(); }
    ScopedSandbox(const ScopedSandbox&) = delete;
    ScopedSandbox& operator=(const ScopedSandbox&) = delete;

    /// Whether the base was taken (an http(s) base); a refused one changes nothing.
    bool accepted() const { return accepted_; }

private:
    bool accepted_;
};

}  // namespace testsupport
