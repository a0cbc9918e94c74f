#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RawImage.h"
#include "sdk/crosspromo/Models/CrossPromo.h"
#include "sdk/crosspromo/Resolution.h"

namespace BrenmoorGames::HeraldaModule::Views {

/// Shows one image of a promo in a RawImage.
class CrossPromoImageView : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CrossPromoImageView";

    engine::Ref<engine::RawImage> rawImage;

    template <class V>
    void Describe(V& v) {
        v.Field("rawImage", rawImage);
    }

    /// A random image of the resolution (the packaged one failing that); false when there
    /// is none to show.
    bool LoadImage(const Models::CrossPromo& promo, Resolution resolution);
    /// Lets go of the current texture.
    void Unload();
    bool HasImage() const;
};

}  // namespace BrenmoorGames::HeraldaModule::Views
