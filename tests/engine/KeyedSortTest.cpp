#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "NameMill/KeyedSort.h"

using namespace NameMill;

namespace {

struct Case {
    const char* name;
    std::vector<Keyed> keyed;
};

// Texts end with their keys, so that keys out of order show in the texts.

// Many keys with shared prefixes longer than the bytes a sort may hold of each key at once, so that
// buckets are large and ties run past those bytes.
std::vector<Keyed> sharedPrefixes() {
    std::vector<Keyed> keyed;
    const std::string prefix = "IMG_000000000000_";
    for (int i = 0; i < 3000; ++i) {
        const std::string digits = std::to_string((i * 7919) % 1009);
        for (std::string key : {prefix + digits, prefix + digits.substr(0, digits.size() / 2),
                                prefix + digits + std::string(20, 'z') + std::to_string(i % 3)})
            keyed.emplace_back(key, std::to_string(i % 5) + "|" + key);
    }
    return keyed;
}

// Random short keys over a few bytes, including 0x00 and bytes from 0x80: many equal keys, many
// prefixes of others.
std::vector<Keyed> randomBytes() {
    std::mt19937 random(7);
    const std::string alphabet{'\0', '\x01', 'a', '\x7f', '\x80', '\xff'};
    const auto text = [&](std::size_t maxLength) {
        std::string bytes(random() % (maxLength + 1), ' ');
        for (auto& byte : bytes) byte = alphabet[random() % alphabet.size()];
        return bytes;
    };
    std::vector<Keyed> keyed;
    for (int i = 0; i < 5000; ++i) {
        std::string key = text(4);
        keyed.emplace_back(key, text(2) + "|" + key);
    }
    return keyed;
}

// Each key one byte longer than the one before: they part one at a time, byte after byte.
std::vector<Keyed> lengthening(std::size_t count) {
    std::vector<Keyed> keyed;
    for (std::size_t i = count; i > 0; --i) keyed.emplace_back(std::string(i, 'a'), std::to_string(i % 7));
    return keyed;
}

std::vector<Keyed> sameKey(std::size_t count) {
    std::vector<Keyed> keyed;
    for (std::size_t i = count; i > 0; --i) keyed.emplace_back("key", std::to_string(i));
    return keyed;
}

}  // namespace

TEST(KeyedSort, OrdersAsSortingThePairs) {
    const std::vector<Case> cases{
        {"empty list", {}},
        {"one", {{"k", "p"}}},
        {"empty keys ordered by text", {{"", "b"}, {"", "a"}, {"", ""}, {"a", ""}}},
        {"equal keys, different texts", {{"x", "2"}, {"x", "10"}, {"x", "1"}, {"w", "9"}}},
        {"keys that are prefixes of others", {{"abc", "1"}, {"ab", "2"}, {"abcd", "0"}, {"a", "3"}, {"", "4"}}},
        {"high bytes after low ones", {{"\x80", "a"}, {"\x7f", "b"}, {"\xff", "c"}, {"\x01", "d"}}},
        {"zero bytes inside keys",
         {{std::string("a\0b", 3), "1"}, {std::string("a\0", 2), "2"}, {"a", "3"}, {std::string("a\0a", 3), "4"}}},
        {"many with one key", sameKey(1000)},
        {"many with shared prefixes", sharedPrefixes()},
        {"keys parting one at a time", lengthening(300)},
        {"random bytes", randomBytes()},
    };
    for (const auto& [name, keyed] : cases) {
        auto sorted = keyed;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> expected;
        for (const auto& [key, text] : sorted) expected.push_back(text);
        EXPECT_EQ(textsInKeyOrder(keyed), expected) << name;
        auto positions = positionsInKeyOrder(keyed);
        std::vector<Keyed> atPositions;
        for (const std::size_t position : positions) atPositions.push_back(keyed.at(position));
        EXPECT_EQ(atPositions, sorted) << name;
        std::sort(positions.begin(), positions.end());
        std::vector<std::size_t> each(keyed.size());
        std::iota(each.begin(), each.end(), 0);
        EXPECT_EQ(positions, each) << name << ": every position once";
    }
}
