#pragma once

#include "NameMill/RawValues.h"

namespace NameMill {

// The small option enumerations of a rename step; each is stored by its case name.

// Where a number or date goes.
enum class Place { prefix, suffix, replaceName };
// Where an inserted text goes.
enum class InsertPosition { start, end, index };
enum class CaseStyle { lower, upper, title, sentence };
// Which date of a file a date is taken from.
enum class DateSource { captured, created, modified };
// What the clean-up step does with each remaining space.
enum class SpaceHandling { keep, underscore, hyphen, remove };
enum class ExtensionMode { lower, upper, replace, remove };

template <>
struct RawValues<Place> {
    static constexpr std::array<std::pair<Place, std::string_view>, 3> table{
        {{Place::prefix, "prefix"}, {Place::suffix, "suffix"}, {Place::replaceName, "replaceName"}}};
};

template <>
struct RawValues<InsertPosition> {
    static constexpr std::array<std::pair<InsertPosition, std::string_view>, 3> table{
        {{InsertPosition::start, "start"}, {InsertPosition::end, "end"}, {InsertPosition::index, "index"}}};
};

template <>
struct RawValues<CaseStyle> {
    static constexpr std::array<std::pair<CaseStyle, std::string_view>, 4> table{{{CaseStyle::lower, "lower"},
                                                                                  {CaseStyle::upper, "upper"},
                                                                                  {CaseStyle::title, "title"},
                                                                                  {CaseStyle::sentence, "sentence"}}};
};

template <>
struct RawValues<DateSource> {
    static constexpr std::array<std::pair<DateSource, std::string_view>, 3> table{
        {{DateSource::captured, "captured"}, {DateSource::created, "created"}, {DateSource::modified, "modified"}}};
};

template <>
struct RawValues<SpaceHandling> {
    static constexpr std::array<std::pair<SpaceHandling, std::string_view>, 4> table{
        {{SpaceHandling::keep, "keep"},
         {SpaceHandling::underscore, "underscore"},
         {SpaceHandling::hyphen, "hyphen"},
         {SpaceHandling::remove, "remove"}}};
};

template <>
struct RawValues<ExtensionMode> {
    static constexpr std::array<std::pair<ExtensionMode, std::string_view>, 4> table{
        {{ExtensionMode::lower, "lower"},
         {ExtensionMode::upper, "upper"},
         {ExtensionMode::replace, "replace"},
         {ExtensionMode::remove, "remove"}}};
};

}  // namespace NameMill
