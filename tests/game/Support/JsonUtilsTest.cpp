/*
 * Compares the debug text of event parameters character by character, including spacing. The
 * format is not strict JSON, so the expected strings cannot be checked by parsing them back.
 */
#include "game/Support/JsonUtils.h"

#include <gtest/gtest.h>

using game::EventParams;
using game::JsonUtils;

TEST(JsonUtilsTest, WritesMapsArraysAndScalarsAsTheDebugLineDoes) {
    struct Case {
        const char* name;
        EventParams params;
        const char* text;
    };
    EventParams nested = EventParams::object();
    nested["level"] = 3;
    nested["inner"] = EventParams::object();
    nested["inner"]["on"] = true;
    // The last element is a list holding one string-led pair, which the JSON library turns into an
    // object, not an array.
    nested["list"] = EventParams::array({1, "two", EventParams::array({3}), {{"k", "v"}}});
    EventParams scalars = EventParams::object();
    scalars["text"] = "blue";
    scalars["nothing"] = nullptr;
    scalars["ratio"] = 0.5;
    scalars["flag"] = false;

    // Scalars are quoted as map values but bare inside arrays, so 3 becomes "3" in one and 1 stays
    // 1 in the other. A null value becomes empty quotes, while a null map becomes NULL.
    const Case cases[] = {
        {"no map", nullptr, "NULL"},
        {"empty map", EventParams::object(), "{  }"},
        {"nested", nested,
         R"({ "level": "3", "inner": { "on": "True" }, "list": [ 1, two, [ 3 ], { "k": "v" } ] })"},
        {"scalars", scalars,
         R"({ "text": "blue", "nothing": "", "ratio": "0.5", "flag": "False" })"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonUtils::ToJsonString(c.params), c.text) << c.name;
}
