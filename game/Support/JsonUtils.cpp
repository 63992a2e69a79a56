/*
 * Renders a parameter tree as text for people to read. Write picks WriteMap or WriteArray, which
 * call it again for nested containers, while PlainText ends the recursion at scalars. Strings go
 * out without escaping, so the result is not meant to be parsed back as JSON.
 */
#include "game/Support/JsonUtils.h"

namespace game {

namespace {

// A scalar's plain text: strings as they are, booleans as "True"/"False", null as nothing.
std::string PlainText(const EventParams& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_null())
        return {};
    return value.dump();
}

std::string Write(const EventParams& value);

// For 1, "a" and true the result is [ 1, a, True ]; an empty array keeps both inner spaces.
std::string WriteArray(const EventParams& array) {
    std::string text = "[ ";
    bool first = true;
    for (const auto& element : array) {
        if (!first)
            text += ", ";
        first = false;
        text += element.is_structured() ? Write(element) : PlainText(element);
    }
    return text + " ]";
}

std::string WriteMap(const EventParams& map) {
    std::string text = "{ ";
    bool first = true;
    for (const auto& [key, value] : map.items()) {
        if (!first)
            text += ", ";
        first = false;
        // Scalars are quoted whatever their type, so a number 1 under key "a" reads "a": "1".
        text += "\"" + key + "\": ";
        text += value.is_structured() ? Write(value) : "\"" + PlainText(value) + "\"";
    }
    return text + " }";
}

std::string Write(const EventParams& value) {
    if (value.is_object())
        return WriteMap(value);
    if (value.is_array())
        return WriteArray(value);
    return "\"" + PlainText(value) + "\"";
}

}  // namespace

std::string JsonUtils::ToJsonString(const EventParams& parameters) {
    // Caught here because Write would turn a top-level null into a pair of quotes.
    if (parameters.is_null())
        return "NULL";
    return Write(parameters);
}

}  // namespace game
