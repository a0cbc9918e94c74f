#pragma once
// What `wrapling events send NAME [KEY=VALUE...]` sends.
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameters.h"

namespace tools {

struct SendArguments {
    std::string name;
    BrenmoorGames::TallioModule::AnalyticsParameters parameters;

    /// `args` follow the word "send". A VALUE that reads as a whole number is sent as a
    /// 64-bit integer, one that reads as a finite decimal number as a double, anything else
    /// as text. Throws std::invalid_argument saying what is wrong.
    static SendArguments Parse(const std::vector<std::string>& args);
};

}  // namespace tools
