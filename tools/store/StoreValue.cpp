/*
 * Turns a TYPE:VALUE argument into a store value or a one-line error. The types bool, long and
 * double are parsed here, while int, float and str are handed to the preferences parser and its
 * result converted.
 */
#include "tools/store/StoreValue.h"

#include <cstdint>
#include <variant>

#include "tools/prefs/TypedValue.h"

namespace tools {

using BrenmoorGames::VaultryModule::Value;

StoreValue ParseStoreValue(std::string_view argument) {
    auto fail = [argument](std::string_view why) {
        return StoreValue{std::nullopt, "bad value \"" + std::string(argument) + "\": " + std::string(why)};
    };
    const auto typed = SplitTypedText(argument);
    if (!typed) return fail("expected TYPE:VALUE with TYPE one of int, long, float, double, bool, str");
    if (typed->type == "bool") {
        if (typed->text == "true") return {Value(true), {}};
        if (typed->text == "false") return {Value(false), {}};
        return fail("expected true or false");
    }
    if (typed->type == "long") {
        if (auto number = ParseNumber<std::int64_t>(typed->text)) return {Value(*number), {}};
        return fail("not a 64-bit integer");
    }
    if (typed->type == "double") {
        if (auto number = ParseNumber<double>(typed->text)) return {Value(*number), {}};
        return fail("not a finite double");
    }
    // Stops unknown types before the preferences parser, so "byte:5" gets the message that lists
    // all six types.
    if (typed->type != "int" && typed->type != "float" && typed->type != "str") {
        return fail("expected TYPE:VALUE with TYPE one of int, long, float, double, bool, str");
    }
    // Takes the whole argument, prefix included, and its error is passed on unchanged.
    TypedValue prefsValue = ParseTypedValue(argument);
    if (!prefsValue.value) return {std::nullopt, prefsValue.error};
    // Builds the Value from whichever alternative the variant holds.
    return {std::visit([](auto&& v) { return Value(std::move(v)); }, std::move(*prefsValue.value)), {}};
}

}  // namespace tools
