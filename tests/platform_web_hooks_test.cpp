// The JSON of the browser test's hooks (platform/web/hook_json.h): what
// JSON.parse on the page must take.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/web/hook_json.h"

namespace {

TEST(WebHookJson, NumbersAreFiniteOrNull) {
    const struct {
        float value;
        const char* json;
    } cases[] = {
        {0.0f, "0.00"},
        {-12.345f, "-12.35"},
        {1170.0f, "1170.00"},
        {-std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440.00"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::web::JsonNumber(c.value), c.json) << c.value;
    }
}

TEST(WebHookJson, StringsAreEscaped) {
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"ScoreDialog/PB_Exit", "\"ScoreDialog/PB_Exit\""},
        {"FR:44:5:11", "\"FR:44:5:11\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\there\nline", "\"tabhereline\""},
        {"\xe9\x9d\x92", "\"\xe9\x9d\x92\""},  // UTF-8 passes as it is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::web::JsonString(c.text), c.json) << c.text;
    }
}

}  // namespace
