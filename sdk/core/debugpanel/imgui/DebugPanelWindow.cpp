/*
 * Draws the debug panel with Dear ImGui and sends the tester's input back to the options. Build
 * asks the panel for its sorted options each frame, groups them by category and draws one table
 * row per option, through EditValue, ShowValue or a button. The context callbacks set the flag
 * that module debuggers check before adding entries. The panel is held by reference and must
 * outlive this window.
 */
#include "sdk/core/debugpanel/imgui/DebugPanelWindow.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {
namespace {

// The panel covers most of the portrait window, leaving the game visible around it.
constexpr float kMargin = 12;
constexpr float kHeightShare = 0.7f;

void ShowValue(const DebugOption& option) {
    const DebugValue value = option.Read();
    if (const auto* b = std::get_if<bool>(&value)) ImGui::TextUnformatted(*b ? "true" : "false");
    else if (const auto* i = std::get_if<int>(&value)) ImGui::Text("%d", *i);
    else if (const auto* d = std::get_if<double>(&value)) ImGui::Text("%.3f", *d);
    else ImGui::TextUnformatted(std::get<std::string>(value).c_str());
}

// An editor over a writable view; what the tester changes goes to the setter at once, so
// the next frame reads the module's own value back.
void EditValue(const DebugOption& option) {
    // The std::get calls below rely on kind and value matching, which View ensures by deriving
    // both from the same type; a mismatch would throw.
    const DebugValue value = option.Read();
    ImGui::PushItemWidth(-1);
    switch (option.kind()) {
        case DebugOptionKind::Bool: {
            bool on = std::get<bool>(value);
            if (ImGui::Checkbox("##v", &on)) option.Write(on);
            break;
        }
        case DebugOptionKind::Int: {
            int number = std::get<int>(value);
            // The local copy is refilled from the getter each frame, so typed input counts only
            // once ImGui reports it, here on Enter. The arguments 1 and 10 are the normal and fast
            // steps.
            if (ImGui::InputInt("##v", &number, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) option.Write(number);
            break;
        }
        case DebugOptionKind::Double: {
            double number = std::get<double>(value);
            if (ImGui::InputDouble("##v", &number, 0, 0, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
                option.Write(number);
            break;
        }
        case DebugOptionKind::String: {
            std::string text = std::get<std::string>(value);
            if (ImGui::InputText("##v", &text, ImGuiInputTextFlags_EnterReturnsTrue)) option.Write(text);
            break;
        }
        case DebugOptionKind::Enum: {
            const std::string current = std::get<std::string>(value);
            if (ImGui::BeginCombo("##v", current.c_str())) {
                // The setter gets the member's name and parses it back into the enumeration.
                for (const std::string& choice : option.choices())
                    if (ImGui::Selectable(choice.c_str(), choice == current)) option.Write(choice);
                ImGui::EndCombo();
            }
            break;
        }
        case DebugOptionKind::Button: break;
    }
    ImGui::PopItemWidth();
}

void DrawOption(const std::shared_ptr<DebugOption>& option) {
    // Every editor uses the label "##v" and modules share entry names such as "Enabled", so the
    // option's address keeps their ImGui ids apart.
    ImGui::PushID(option.get());
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    if (option->isButton()) {
        // The queued action holds its own shared pointer, so the option survives even if it leaves
        // the panel before the action runs.
        if (ImGui::Button(option->name().c_str()))
            EngineMainThreadDispatcher::Enqueue([option] { option->Press(); });
    } else {
        ImGui::TextUnformatted(option->name().c_str());
        ImGui::TableNextColumn();
        // An enumeration without choices would open an empty list, so it is shown as plain text.
        const bool editable = option->isWritable() && (option->kind() != DebugOptionKind::Enum || !option->choices().empty());
        if (editable) EditValue(*option);
        else ShowValue(*option);
    }
    ImGui::PopID();
}

}  // namespace

DebugPanelWindow::DebugPanelWindow(DebugPanel& panel) : panel_(panel) {}

// A module set-up that finishes its delay before this adds nothing until Initialize is called
// again.
void DebugPanelWindow::OnContextCreated() { panel_.SetInitialized(true); }

void DebugPanelWindow::OnContextDestroyed() { panel_.SetInitialized(false); }

bool DebugPanelWindow::IsOpen() const { return panel_.IsOpen(); }

void DebugPanelWindow::Build() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Applied only as the window appears, so the tester can move and resize it afterwards. A 720
    // by 1280 display gives a 696 by 896 window at (12, 12).
    ImGui::SetNextWindowPos({kMargin, kMargin}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({display.x - 2 * kMargin, display.y * kHeightShare}, ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Debug panel", &open)) {
        // Options are shared pointers, so a button that changes the panel leaves this list intact.
        const auto options = panel_.VisibleOptions();
        // Sorting keeps a category's options adjacent, so each pass takes one run: categories A,
        // A, B give the ranges 0 to 2 and 2 to 3.
        for (std::size_t first = 0; first < options.size();) {
            const std::string& category = options[first]->category();
            std::size_t end = first;
            while (end < options.size() && options[end]->category() == category) ++end;
            // A collapsed header skips BeginTable, and EndTable may only follow a BeginTable that
            // returned true.
            if (ImGui::CollapsingHeader(category.c_str()) &&
                ImGui::BeginTable(category.c_str(), 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
                for (std::size_t i = first; i < end; ++i) DrawOption(options[i]);
                ImGui::EndTable();
            }
            first = end;
        }
        if (options.empty()) ImGui::TextUnformatted("No module has added entries yet.");
    }
    // ImGui needs End after every Begin, even one that returned false for a collapsed window.
    ImGui::End();
    // Begin clears the local flag when the close button is pressed; the panel must be told, or the
    // window would return next frame.
    if (!open) panel_.SetOpen(false);
}

}  // namespace BrenmoorGames::Toolkin
