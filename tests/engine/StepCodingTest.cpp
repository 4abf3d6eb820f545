/*
 * Checks how a rename step is written to JSON and read back. Encoding must keep each field, while
 * decoding is lenient: only a readable type is required, and another key that is missing or
 * unreadable leaves its field at the default for that type. Lists go through LossyDecoder, which
 * skips and counts the steps it cannot read. The tests share decoded as a shorthand, and
 * unusualStep as a step in which a lost field would show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NameMill/LossyDecoder.h"
#include "NameMill/StepCoding.h"

using namespace NameMill;
using nlohmann::json;

namespace {

std::optional<RenameStep> decoded(const json& value) {
    return JsonCoding<RenameStep>::decode(value);
}

// A step with every field away from its default.
RenameStep unusualStep() {
    // A field that still had its default would survive the round trip even if the coding forgot
    // it, so a field added to RenameStep needs an unusual value here as well.
    RenameStep step(StepType::pattern);
    step.enabled = false;
    step.find = "f\xC3\xBCnd";
    step.replacement = "$1";
    step.caseSensitive = step.useRegex = step.firstOnly = true;
    step.text = "t";
    step.insertPosition = InsertPosition::index;
    step.index = -7;
    step.fromEnd = true;
    // Near the ends of the signed 64-bit range, which reach about 9.22e18, so that a narrower type
    // on the way would show.
    step.removeFrom = 9'000'000'000'000'000'000;
    step.removeCount = -9'000'000'000'000'000'000;
    step.start = 5;
    step.increment = 0;
    step.digits = -2;
    step.perFolder = true;
    step.place = Place::replaceName;
    step.separator = "";
    step.dateSource = DateSource::modified;
    step.dateFormat = "HH:mm";
    step.customDateFormat = true;
    step.pattern = "{datum}";
    step.caseStyle = CaseStyle::sentence;
    step.trim = step.collapseSpaces = false;
    step.spaces = SpaceHandling::remove;
    step.transliterate = step.removeSpecial = true;
    step.extensionMode = ExtensionMode::replace;
    step.newExtension = "jpeg";
    return step;
}

TEST(StepCoding, RoundTripKeepsEveryField) {
    const RenameStep step = unusualStep();
    const json encoded = JsonCoding<RenameStep>::encode(step);
    // The id, the type and the thirty fields set in unusualStep make 32 keys.
    EXPECT_EQ(encoded.size(), 32u);
    // Going through text and back also covers how large numbers and non-ASCII characters are
    // written and parsed, which a decode of the object alone would miss.
    EXPECT_EQ(decoded(json::parse(encoded.dump())), step);
    for (const StepType type : allCases<StepType>()) {
        const RenameStep fresh(type);
        EXPECT_EQ(decoded(JsonCoding<RenameStep>::encode(fresh)), fresh);
    }
}

TEST(StepCoding, WritesRawValuesAndUpperCaseId) {
    const RenameStep step = unusualStep();
    const json encoded = JsonCoding<RenameStep>::encode(step);
    EXPECT_EQ(encoded["id"], step.id.toString());
    EXPECT_EQ(encoded["type"], "pattern");
    EXPECT_EQ(encoded["place"], "replaceName");
    EXPECT_EQ(encoded["removeFrom"], 9'000'000'000'000'000'000);
    EXPECT_EQ(encoded["caseStyle"], "sentence");
    EXPECT_TRUE(encoded["enabled"].is_boolean());
    const std::string id = encoded["id"];
    // 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id.find_first_of("abcdef"), std::string::npos);
}

TEST(StepCoding, OnlyTypeIsRequired) {
    const auto step = decoded(json{{"type", "date"}});
    ASSERT_TRUE(step);
    RenameStep expected(StepType::date);
    // Without an id in the input, a fresh one is made up, so it has to be copied before the two
    // steps can be equal. Two decodes of the same input therefore differ in their ids.
    expected.id = step->id;
    EXPECT_EQ(*step, expected);
    // Spelled out because expected comes from the same constructor and would follow any change of
    // these defaults unnoticed.
    EXPECT_EQ(step->place, Place::prefix);
    EXPECT_EQ(step->dateFormat, "yyyy-MM-dd");
    EXPECT_NE(step->id, decoded(json{{"type", "date"}})->id);
}

TEST(StepCoding, UnreadableTypeMakesTheStepUnreadable) {
    // Covers a wrong letter case, an unknown name, wrong value types, a missing key and values
    // that are not objects at all.
    for (const json& value :
         {json{{"type", "Replace"}}, json{{"type", "move"}}, json{{"type", 3}}, json{{"type", nullptr}},
          json{{"find", "x"}}, json::array({"type", "replace"}), json("replace"), json(7)})
        EXPECT_FALSE(decoded(value)) << value.dump();
}

TEST(StepCoding, EachUnreadableKeyKeepsItsDefault) {
    struct Case {
        const char* label;
        json value;
        std::function<bool(const RenameStep&)> holds;
    };
    // Whole numbers count even when written as 4.0, but 4.5 and anything outside signed 64 bits
    // fall back to 3, the default for digits; 18446744073709551615 would fit only an unsigned
    // type. The largest removeCount has no exact double, so it would be altered by a detour
    // through floating point.
    const Case cases[] = {
        {"digits as string", {{"digits", "4"}}, [](const RenameStep& s) { return s.digits == 3; }},
        {"digits null", {{"digits", nullptr}}, [](const RenameStep& s) { return s.digits == 3; }},
        {"digits fraction", {{"digits", 4.5}}, [](const RenameStep& s) { return s.digits == 3; }},
        {"digits whole float", {{"digits", 4.0}}, [](const RenameStep& s) { return s.digits == 4; }},
        {"digits beyond 64 bits", json::parse(R"({"digits": 18446744073709551615})"),
         [](const RenameStep& s) { return s.digits == 3; }},
        {"digits huge float", json::parse(R"({"digits": 1e300})"), [](const RenameStep& s) { return s.digits == 3; }},
        {"negative digits", {{"digits", -2}}, [](const RenameStep& s) { return s.digits == -2; }},
        {"huge removeCount",
         {{"removeCount", 9'223'372'036'854'775'807}},
         [](const RenameStep& s) { return s.removeCount == 9'223'372'036'854'775'807; }},
        {"unknown case style",
         {{"caseStyle", "camel"}},
         [](const RenameStep& s) { return s.caseStyle == CaseStyle::lower; }},
        {"enum in wrong case",
         {{"caseStyle", "Upper"}},
         [](const RenameStep& s) { return s.caseStyle == CaseStyle::lower; }},
        {"boolean as number", {{"enabled", 0}}, [](const RenameStep& s) { return s.enabled; }},
        {"string as number", {{"find", 5}}, [](const RenameStep& s) { return s.find.empty(); }},
        {"bad id", {{"id", "not-a-uuid"}}, [](const RenameStep& s) { return s.id != Uuid(); }},
        {"lower-case id",
         {{"id", "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d"}},
         [](const RenameStep& s) { return s.id.toString() == "0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"; }},
        {"one bad key spares the others",
         {{"digits", "x"}, {"start", 7}, {"place", "prefix"}},
         [](const RenameStep& s) { return s.digits == 3 && s.start == 7 && s.place == Place::prefix; }},
        {"extra keys ignored", {{"colour", "red"}, {"text", "t"}}, [](const RenameStep& s) { return s.text == "t"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        json value = c.value;
        // Adds the one required key, so the defaults expected in the table are those of a number
        // step.
        value["type"] = "number";
        const auto step = decoded(value);
        ASSERT_TRUE(step);
        EXPECT_TRUE(c.holds(*step));
    }
}

TEST(StepCoding, LossyListSkipsUnreadableSteps) {
    // The second entry has no type and the third is no object, so one step is kept and two are
    // counted as skipped.
    const auto result = LossyDecoder::decode<RenameStep>(R"([{"type": "insert"}, {"foo": 1}, 7])");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->items.size(), 1u);
    EXPECT_EQ(result->items[0].type, StepType::insert);
    EXPECT_EQ(result->skipped, 2u);
    // A lone object or text that is not JSON gives no result at all, which differs from an empty
    // list: that is a valid result with no items and none skipped.
    EXPECT_FALSE(LossyDecoder::decode<RenameStep>(R"({"type": "insert"})"));
    EXPECT_FALSE(LossyDecoder::decode<RenameStep>("not json"));
    const auto empty = LossyDecoder::decode<RenameStep>("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    EXPECT_EQ(empty->skipped, 0u);
}

}  // namespace
