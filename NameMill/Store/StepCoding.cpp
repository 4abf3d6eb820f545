/*
 * Turns a rename step into a JSON object and back. Encoding writes each field under a fixed key,
 * enums and the id as text. Decoding insists only on an object with a known type; it builds a step
 * from that type and then lets a StepReader overwrite field by field. A bad or missing value
 * therefore costs that one field, not the whole step.
 */
#include "NameMill/StepCoding.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace NameMill {

namespace {

// Each reader takes the key's value only when it is present and of the right kind; otherwise the
// field keeps the new-step default it already holds.
class StepReader {
public:
    explicit StepReader(const nlohmann::json& object) : object_(object) {}

    // Null counts as absent, so a key set to null keeps the default too. The pointer leads into
    // the JSON object and lasts only as long as that does.
    const nlohmann::json* value(const char* key) const {
        const auto found = object_.find(key);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }

    void read(const char* key, bool& field) const {
        if (const auto* v = value(key); v && v->is_boolean()) field = v->get<bool>();
    }

    void read(const char* key, std::string& field) const {
        if (const auto* v = value(key); v && v->is_string()) field = v->get<std::string>();
    }

    // Any JSON number with an integral value inside the 64-bit range; 3.0 counts, 3.5 does not.
    void read(const char* key, std::int64_t& field) const {
        const auto* v = value(key);
        if (!v) return;
        // is_number_integer() is true for unsigned numbers as well, so these are picked out first:
        // read directly as signed, 9223372036854775808 would wrap to a negative number. Here it
        // fails the range test and the field stays as it was.
        if (v->is_number_integer() && v->is_number_unsigned()) {
            const auto number = v->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT64_MAX)) field = static_cast<std::int64_t>(number);
        } else if (v->is_number_integer()) {
            field = v->get<std::int64_t>();
        } else if (v->is_number_float()) {
            const double number = v->get<double>();
            // The upper bound is exclusive because 2^63 is exact as a double while INT64_MAX is
            // not, and casting 2^63 would be undefined. NaN fails the first comparison, infinity
            // the range.
            if (std::trunc(number) == number && number >= -9223372036854775808.0 && number < 9223372036854775808.0)
                field = static_cast<std::int64_t>(number);
        }
    }

    // For enum fields. The plain overloads win where they match exactly, but an integer field of
    // another width than 64 bits would land here, not in the number reader.
    template <typename E>
    void read(const char* key, E& field) const {
        // A text that names no value of the enum leaves the field alone.
        if (const auto* v = value(key); v && v->is_string())
            if (const auto parsed = fromString<E>(v->get_ref<const std::string&>())) field = *parsed;
    }

    void read(const char* key, Uuid& field) const {
        if (const auto* v = value(key); v && v->is_string())
            if (const auto parsed = Uuid::parse(v->get_ref<const std::string&>())) field = *parsed;
    }

private:
    // Not a copy: the object must outlive the reader.
    const nlohmann::json& object_;
};

}  // namespace

// The keys must stay the same as those decode() reads: a key changed on one side only makes that
// field fall back to its default without any error.
nlohmann::json JsonCoding<RenameStep>::encode(const RenameStep& step) {
    return {
        {"id", step.id.toString()},
        {"type", toString(step.type)},
        {"enabled", step.enabled},
        {"find", step.find},
        {"replacement", step.replacement},
        {"caseSensitive", step.caseSensitive},
        {"useRegex", step.useRegex},
        {"firstOnly", step.firstOnly},
        {"text", step.text},
        {"insertPosition", toString(step.insertPosition)},
        {"index", step.index},
        {"fromEnd", step.fromEnd},
        {"removeFrom", step.removeFrom},
        {"removeCount", step.removeCount},
        {"start", step.start},
        {"increment", step.increment},
        {"digits", step.digits},
        {"perFolder", step.perFolder},
        {"place", toString(step.place)},
        {"separator", step.separator},
        {"dateSource", toString(step.dateSource)},
        {"dateFormat", step.dateFormat},
        {"customDateFormat", step.customDateFormat},
        {"pattern", step.pattern},
        {"caseStyle", toString(step.caseStyle)},
        {"trim", step.trim},
        {"collapseSpaces", step.collapseSpaces},
        {"spaces", toString(step.spaces)},
        {"transliterate", step.transliterate},
        {"removeSpecial", step.removeSpecial},
        {"extensionMode", toString(step.extensionMode)},
        {"newExtension", step.newExtension},
    };
}

// Gives none for a non-object or a type that is missing, not text or unknown; an object holding
// nothing but a valid type gives a step with its defaults.
std::optional<RenameStep> JsonCoding<RenameStep>::decode(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto type = value.find("type");
    if (type == value.end() || !type->is_string()) return std::nullopt;
    const auto stepType = fromString<StepType>(type->get_ref<const std::string&>());
    if (!stepType) return std::nullopt;

    // Built before any read, since the readers rely on the fields already holding their defaults.
    RenameStep step(*stepType);
    const StepReader reader(value);
    // Without a parsable id the step keeps the one it was constructed with.
    reader.read("id", step.id);
    reader.read("enabled", step.enabled);
    reader.read("find", step.find);
    reader.read("replacement", step.replacement);
    reader.read("caseSensitive", step.caseSensitive);
    reader.read("useRegex", step.useRegex);
    reader.read("firstOnly", step.firstOnly);
    reader.read("text", step.text);
    reader.read("insertPosition", step.insertPosition);
    reader.read("index", step.index);
    reader.read("fromEnd", step.fromEnd);
    reader.read("removeFrom", step.removeFrom);
    reader.read("removeCount", step.removeCount);
    reader.read("start", step.start);
    reader.read("increment", step.increment);
    reader.read("digits", step.digits);
    reader.read("perFolder", step.perFolder);
    reader.read("place", step.place);
    reader.read("separator", step.separator);
    reader.read("dateSource", step.dateSource);
    reader.read("dateFormat", step.dateFormat);
    reader.read("customDateFormat", step.customDateFormat);
    reader.read("pattern", step.pattern);
    reader.read("caseStyle", step.caseStyle);
    reader.read("trim", step.trim);
    reader.read("collapseSpaces", step.collapseSpaces);
    reader.read("spaces", step.spaces);
    reader.read("transliterate", step.transliterate);
    reader.read("removeSpecial", step.removeSpecial);
    reader.read("extensionMode", step.extensionMode);
    reader.read("newExtension", step.newExtension);
    return step;
}

}  // namespace NameMill
