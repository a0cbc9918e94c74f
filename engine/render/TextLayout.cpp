#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Text.h"

namespace engine {
namespace {

TextLayout::Measure& Installed() {
    static TextLayout::Measure measure;
    return measure;
}

using FitKey = std::tuple<std::string, std::string, bool, float, float, float, float>;
// Texts change rarely and are drawn every frame: each fit is measured once.
std::map<FitKey, float>& Fits() {
    static std::map<FitKey, float> fits;
    return fits;
}
constexpr std::size_t kMaxFits = 512;

}  // namespace

void TextLayout::Install(Measure measure) {
    Installed() = std::move(measure);
    Fits().clear();
}

bool TextLayout::CanMeasure() { return static_cast<bool>(Installed()); }

int TextLayout::PixelSize(float lineHeight) { return static_cast<int>(std::lround(lineHeight * 0.8f)); }

float TextLayout::Width(const Text& text, float fontSize) {
    if (!CanMeasure()) return 0;
    return Installed()(text.text, text.font, text.bold, PixelSize(fontSize));
}

float TextLayout::FittedFontSize(const Text& text, Vec2 size) {
    if (!text.bestFit || !CanMeasure() || text.text.empty()) return text.fontSize;
    const float largest = std::max(text.fontSize, 1.0f);
    const float smallest = std::clamp(text.minFontSize, 1.0f, largest);
    FitKey key{text.text, text.font, text.bold, largest, smallest, size.x, size.y};
    auto& fits = Fits();
    if (auto it = fits.find(key); it != fits.end()) return it->second;

    auto fitsRect = [&](float s) { return s <= size.y && Width(text, s) <= size.x; };
    float fitted = smallest;
    if (fitsRect(largest)) {
        fitted = largest;
    } else {
        // Widths grow with the size: the largest whole size that fits, by halving the range.
        float low = smallest, high = largest;  // low may not fit; high does not
        if (fitsRect(low)) {
            while (high - low > 1) {
                const float middle = std::floor((low + high) / 2);
                (fitsRect(middle) ? low : high) = middle;
            }
            fitted = low;
        }
    }
    if (fits.size() >= kMaxFits) fits.clear();
    fits.emplace(std::move(key), fitted);
    return fitted;
}

}  // namespace engine
