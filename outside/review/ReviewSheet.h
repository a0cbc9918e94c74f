#pragma once
// The store's review sheet, drawn in a world from a panel template: five stars, a submit
// button that waits for a star, and "not now". Either button closes it; it reports only that
// it closed, as the store's flow tells the app nothing of the rating. Main thread.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace outside {

class ReviewSheet {
public:
    static constexpr const char* kTemplate = "Panels/ReviewSheet";
    static constexpr int kStars = 5;
    using OnClosed = std::function<void()>;

    /// `world` must outlive the sheet.
    explicit ReviewSheet(engine::World& world) : world_(world) {}
    /// An open sheet goes with it: its buttons call back into it.
    ~ReviewSheet() { Close(); }
    ReviewSheet(const ReviewSheet&) = delete;
    ReviewSheet& operator=(const ReviewSheet&) = delete;

    /// False when the template cannot be made; nothing is shown then.
    bool Show(OnClosed onClosed);
    engine::GameObject* openSheet() const { return sheet_.Get(); }
    /// Stars chosen on the open sheet (0 before a choice).
    int stars() const { return stars_; }

private:
    void Choose(int stars);
    void Finish();
    void Close();

    engine::World& world_;
    engine::Ref<engine::GameObject> sheet_;
    OnClosed onClosed_;
    int stars_ = 0;
};

}  // namespace outside
