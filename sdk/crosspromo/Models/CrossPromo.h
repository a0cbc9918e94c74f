#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/crosspromo/Resolution.h"

namespace BrenmoorGames::HeraldaModule::Models {

/// One promoted game of the catalogue.
struct CrossPromo {
    std::string title{};
    std::string clickUrl{};
    std::string impressionUrl{};
    /// Packaged resource path of the image shown when no downloaded one can be.
    std::string localImagePath{};
    std::vector<std::string> hrImages{};
    std::vector<std::string> mrImages{};
    std::vector<std::string> lrImages{};
    std::string videoUrl{};
    /// Given to the downloaded video's file name (".mp4").
    std::string remoteVideoExtension{};
    /// Inside the streaming-assets folder.
    std::string localVideoPath{};
    std::int64_t iosAppID = 0;
    std::string iosDeeplinkUrl{};

    const std::vector<std::string>& Images(Resolution resolution) const {
        switch (resolution) {
            case Resolution::LowResolution: return lrImages;
            case Resolution::MediumResolution: return mrImages;
            case Resolution::HighResolution: break;
        }
        return hrImages;
    }

    template <class V>
    void Describe(V& v) {
        v.Field("title", title);
        v.Field("clickUrl", clickUrl);
        v.Field("impressionUrl", impressionUrl);
        v.Field("localImagePath", localImagePath);
        v.Field("hrImages", hrImages);
        v.Field("mrImages", mrImages);
        v.Field("lrImages", lrImages);
        v.Field("videoUrl", videoUrl);
        v.Field("remoteVideoExtension", remoteVideoExtension);
        v.Field("localVideoPath", localVideoPath);
        v.Field("iosAppID", iosAppID);
        v.Field("iosDeeplinkUrl", iosDeeplinkUrl);
    }
};

}  // namespace BrenmoorGames::HeraldaModule::Models
