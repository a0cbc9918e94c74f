// Every translated text of every panel and of the HUD fits where it is drawn, in every
// offered language, measured with the fonts the window draws it in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/backend/sdl/TtfFonts.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"
#include "game/GameComponents.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/ShippedLanguages.h"
#include "game/localization/TextLocalization.h"
#include "sdk/localization/Globra.h"
#include "support/HeadlessWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::GameObject;

// The parts of a template that place and show texts; the controllers are left out so any
// template can be laid out on its own.
nlohmann::json LayoutOnly(nlohmann::json node) {
    // The function works on its own copy of the JSON and recurses through arrays and "children".
    // Only "components" lists are filtered; other fields, such as names, stay as they are.
    static const std::set<std::string> kKept = {"Canvas", "RectTransform", "Image", "Text", "LocalizedText"};
    if (node.is_array()) {
        for (auto& child : node) child = LayoutOnly(child);
        return node;
    }
    if (auto it = node.find("components"); it != node.end()) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& c : *it)
            if (kKept.contains(c.value("type", ""))) kept.push_back(c);
        *it = kept;
    }
    if (auto it = node.find("children"); it != node.end()) *it = LayoutOnly(*it);
    return node;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(engine::Color c) {
    // Turns one sRGB channel into linear light, with a straight line near black and a power curve
    // above it. The three weights below add up to 1, so white has a luminance of 1 and black of 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The nearest image behind a text: its own object's or an ancestor's.
const engine::Image* Background(const GameObject& object) {
    // Climbs from the object itself to the root. Images with an alpha of 0.5 or less are passed
    // over, so a text on a faint tint is judged against what lies behind it. When none qualifies
    // the result is null and Problems leaves out the background checks.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (auto* image = t->gameObject().GetComponent<engine::Image>(); image && image->color.a > 0.5f) return image;
    return nullptr;
}

class LocalizedTextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game::RegisterGameComponents();
        // The text measure is global and has to be installed before any width is asked for.
        engine::TtfFonts::InstallTextMeasure();
    }
    // Installs an empty measure, so that the fonts of this suite do not carry over into the next
    // one.
    static void TearDownTestSuite() { engine::TextLayout::Install({}); }

    std::vector<GameObject*> Build(const fs::path& file) {
        std::vector<GameObject*> roots;
        nlohmann::json json = LayoutOnly(nlohmann::json::parse(std::ifstream(file)));
        // A template with a single root is wrapped in an array so both shapes take the same path.
        // A root that has neither components left after the filtering nor children has nothing to
        // lay out and is skipped.
        for (const auto& node : json.is_array() ? json : nlohmann::json::array({json}))
            if (!node.value("components", nlohmann::json::array()).empty() || node.contains("children"))
                roots.push_back(headless.world().Instantiate(node));
        // One frame lets the new objects start before their texts are measured.
        headless.Step();
        return roots;
    }

    /// Every problem of one text as it is shown now, or empty.
    static std::string Problems(const GameObject& object, const engine::Text& text) {
        const auto placed = engine::RectTransform::Place(object);
        // Dividing screen pixels by pixels per unit gives the rect in the units of the font size:
        // 300 pixels at 1.5 per unit are 200 units.
        const engine::Vec2 units{placed.screenRect.size.x / placed.pixelsPerUnit.x,
                                 placed.screenRect.size.y / placed.pixelsPerUnit.y};
        const float size = text.FittedFontSize(units);
        const float width = engine::TextLayout::Width(text, size);
        std::string problems;
        // Height is judged by the font size alone, which treats the text as one line.
        if (width > units.x || size > units.y)
            problems += " " + std::to_string(width) + "x" + std::to_string(size) + " units in a rect of " +
                        std::to_string(units.x) + "x" + std::to_string(units.y) + ";";
        if (const auto* background = Background(object)) {
            // Letters keep clear of a rounded background's ends.
            const auto back = engine::RectTransform::Place(background->gameObject());
            const float backWidth = back.screenRect.size.x / back.pixelsPerUnit.x;
            // Half the corner radius is kept free at each end. A background 400 units wide with a
            // radius of 40 leaves 400 - 2 × 40 × 0.5 = 360.
            const float clear = backWidth - 2 * background->cornerRadius * 0.5f;
            if (width > clear)
                problems += " " + std::to_string(width) + " units wide on a background with " + std::to_string(clear) +
                            " clear;";
            if (double ratio = Contrast(text.color, background->color); ratio < 3)
                problems += " contrast " + std::to_string(ratio) + " with its background " + background->gameObject().name + ";";
        }
        return problems;
    }

    testsupport::HeadlessWorld headless;
    // Takes its preferences from headless, so it has to be declared after it.
    testsupport::ShippedLanguages languages{headless.prefs()};
};

TEST_F(LocalizedTextFitTest, EveryTranslatedTextOfEveryPanelAndTheHudFitsInEveryLanguage) {
    const fs::path assets = testsupport::PackagedAssets();
    std::vector<fs::path> templates = {assets / "Scenes/Game.json", assets / "Scenes/Loading.json"};
    // Panels are found by listing the directory, so a new template is covered without being named
    // here.
    for (const auto& file : fs::directory_iterator(assets / "Panels"))
        if (file.path().extension() == ".json") templates.push_back(file.path());

    std::vector<std::pair<GameObject*, std::string>> texts;  // with their template's name
    for (const auto& file : templates) {
        std::vector<GameObject*> roots = Build(file);
        for (GameObject* root : roots) {
            // Walks the tree with an explicit stack, so texts at any depth are found.
            std::vector<GameObject*> pending{root};
            while (!pending.empty()) {
                GameObject* object = pending.back();
                pending.pop_back();
                if (object->GetComponent<engine::Text>()) texts.emplace_back(object, file.stem().string());
                for (engine::Transform* child : object->transform().children()) pending.push_back(&child->gameObject());
            }
        }
    }
    // Keeps the test from passing with little or nothing to measure, should the templates load
    // without their texts.
    ASSERT_GT(texts.size(), 20u);
    // The widest level numbers a player reaches, and a tester's template id.
    for (auto& [object, where] : texts)
        if (auto* localized = object->GetComponent<game::LocalizedText>(); localized && localized->key == "HudLevel") {
            localized->Set("HudLevel", {"88888"});
        }

    const auto& locales = BrenmoorGames::Localization::Globra::ActiveLocales();
    // The fixed count makes a language that drops out fail here instead of going unmeasured.
    ASSERT_EQ(locales.size(), 8u);
    for (const auto& locale : locales) {
        // A language change rewrites the same text objects, so the templates are built once and
        // measured again for each locale.
        ASSERT_TRUE(game::TextLocalization::SetCurrentLanguage(locale.Name()));
        headless.Step();
        for (const auto& [object, where] : texts) {
            const auto& text = *object->GetComponent<engine::Text>();
            if (text.text.empty()) continue;
            EXPECT_EQ(Problems(*object, text), "")
                << locale.code << " " << where << "/" << object->name << " \"" << text.text << "\"";
        }
    }
}

TEST_F(LocalizedTextFitTest, BestFitShrinksALongLabelAndKeepsAShortOneAtItsSize) {
    engine::Text label;
    label.fontSize = 72;
    label.minFontSize = 30;
    label.bold = true;
    label.bestFit = true;
    label.text = "OK";
    // A short label is not enlarged to fill its rect; fontSize is the upper bound.
    EXPECT_EQ(label.FittedFontSize({360, 170}), 72);
    label.text = "ÜBERSPRINGEN";
    const float fitted = label.FittedFontSize({240, 170});
    EXPECT_LT(fitted, 72);
    EXPECT_GE(fitted, 30);
    EXPECT_LE(engine::TextLayout::Width(label, fitted), 240);
    EXPECT_GT(engine::TextLayout::Width(label, fitted + 1), 240);  // the largest size that fits
    // Without bestFit the nominal size comes back, even though the text at 72 is wider than the
    // 240 units given.
    label.bestFit = false;
    EXPECT_EQ(label.FittedFontSize({240, 170}), 72);
}

}  // namespace
