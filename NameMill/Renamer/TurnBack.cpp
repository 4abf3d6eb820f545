#include "TurnBack.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "NameMill/StandardPath.h"

namespace NameMill::Renamer {

std::vector<LeftBehind> turnBack(std::span<const RenameRecord> records,
                                 const std::function<std::optional<std::string>(const RenameRecord&)>& moveBack) {
    struct Failed {
        std::size_t record;
        std::string from;
        std::string to;
    };
    std::vector<Failed> failed;
    for (std::size_t r = records.size(); r-- > 0;)
        if (moveBack(records[r]))
            failed.push_back({r, lexicalStandardPath(records[r].from), lexicalStandardPath(records[r].to)});
    std::reverse(failed.begin(), failed.end());

    // Where each entry that stayed behind is now: a later failed record may have moved it on, or
    // may have moved a folder that holds it. Only records whose `from` is the path itself or one of
    // its folders can apply, so they are looked up by path instead of trying every later record:
    // when a whole volume fails, tens of thousands of records may be left.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byFrom;
    for (std::size_t r = 0; r < failed.size(); ++r) byFrom[failed[r].from].push_back(r);
    const auto nextApplying = [&](std::size_t after, std::string_view path) {
        std::optional<std::size_t> first;
        for (std::string_view candidate = path;;) {
            if (const auto found = byFrom.find(candidate); found != byFrom.end()) {
                const auto later = std::upper_bound(found->second.begin(), found->second.end(), after);
                if (later != found->second.end() && (!first || *later < *first)) first = *later;
            }
            const auto slash = candidate.rfind('/');
            if (slash == std::string_view::npos || slash == 0) return first;
            candidate = candidate.substr(0, slash);
        }
    };

    std::vector<LeftBehind> left;
    for (std::size_t i = 0; i < failed.size(); ++i) {
        std::string current = failed[i].to;
        bool reportedElsewhere = false;
        for (auto r = nextApplying(i, current); r; r = nextApplying(*r, current)) {
            reportedElsewhere = current == failed[*r].from;
            if (reportedElsewhere) break;
            current = failed[*r].to + current.substr(failed[*r].from.size());
        }
        if (!reportedElsewhere) left.push_back({failed[i].record, std::move(current)});
    }
    return left;
}

}  // namespace NameMill::Renamer
