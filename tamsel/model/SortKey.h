#pragma once

#include "NameMill/RawValues.h"

// The file table's columns by which the list can be sorted.
enum class SortColumn { oldName, newName, folderName, modified };

template <>
struct NameMill::RawValues<SortColumn> {
    static constexpr std::array<std::pair<SortColumn, std::string_view>, 4> table{
        {{SortColumn::oldName, "oldName"},
         {SortColumn::newName, "newName"},
         {SortColumn::folderName, "folderName"},
         {SortColumn::modified, "modified"}}};
};

enum class SortDirection { ascending, descending };

// One sort column with its direction; in a sort order the first key is primary.
struct SortKey {
    SortColumn column = SortColumn::oldName;
    SortDirection direction = SortDirection::ascending;

    bool operator==(const SortKey&) const = default;
};
