#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "EntryProbe.h"
#include "MoveAttempt.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Renamer.h"
#include "NameMill/Uuid.h"
#include "StandardPath.h"

namespace NameMill::Renamer {

namespace {

constexpr std::size_t maxNameBytes = 255;

std::string nameOf(const std::filesystem::path& path) {
    return path.filename().string();
}

// The last component as filename() gives it, without building a path object.
std::string_view nameView(const std::filesystem::path& path) {
    const std::string_view text = path.native();
    return text.substr(text.rfind('/') + 1);
}

// The number of components of the standardised path, the root counting as one. Deeper entries are
// renamed first, so that renaming a folder never invalidates a path still to be moved. Counted on
// the text, as lexically_normal() would resolve it, because this runs for every item.
std::size_t depthOf(const std::filesystem::path& path) {
    const std::string_view text = path.native();
    const bool absolute = text.starts_with('/');
    std::size_t named = 0;
    std::size_t leadingParents = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view segment = text.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment != "..")
            ++named;
        else if (named > 0)
            --named;
        else if (!absolute)
            ++leadingParents;
    }
    return (absolute ? 1 : 0) + leadingParents + named;
}

// A new name that is not one entry of the same folder would move the item elsewhere.
bool isSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// One transaction in progress: the records so far and the way back when a step fails.
class Transaction {
public:
    Transaction(const Mover& mover, std::size_t expectedMoves) : mover_(mover) { records_.reserve(expectedMoves); }

    // Operations of one depth, in list order.
    void runGroup(const std::vector<const RenameOperation*>& group) {
        std::vector<std::string> destinations;
        destinations.reserve(group.size());
        for (const auto* operation : group) destinations.push_back(destinationText(*operation));
        const std::vector<char> taken = entriesExist(destinations);

        // Parked items move last, in group order, from their temporary names.
        std::vector<std::pair<std::size_t, std::filesystem::path>> parked;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (!taken[i]) continue;
            const auto& source = group[i]->source;
            parked.emplace_back(i, parkingURL(source));
            move(source, parked.back().second);
        }
        for (std::size_t i = 0; i < group.size(); ++i)
            if (!taken[i]) finalMove(*group[i], group[i]->source, std::move(destinations[i]));
        for (auto& [i, location] : parked) finalMove(*group[i], location, std::move(destinations[i]));
    }

    std::vector<RenameRecord> records() && { return std::move(records_); }

private:
    [[noreturn]] void fail(const std::string& file, const std::string& underlying) {
        throw RenameError(file, underlying, rollback(records_, mover_));
    }

    // Another program may have taken the target since the check pass.
    void finalMove(const RenameOperation& operation, const std::filesystem::path& current, std::string destination) {
        if (existsAt(destination))
            fail(nameOf(operation.source), "„" + operation.newName + "“ ist schon vorhanden / already exists");
        move(current, std::filesystem::path(std::move(destination)));
    }

    // A failed move is reported under the name the entry had at that moment.
    void move(const std::filesystem::path& from, std::filesystem::path to) {
        if (auto error = attemptMove(mover_, from, to)) fail(nameOf(from), *error);
        records_.push_back({from, std::move(to)});
    }

    const Mover& mover_;
    std::vector<RenameRecord> records_;
};

}  // namespace

std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations) {
    return perform(operations, exclusiveMove);
}

std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations, const Mover& mover) {
    std::vector<std::pair<std::size_t, const RenameOperation*>> pending;
    for (const auto& operation : operations) {
        if (RenameEngine::sameName(nameView(operation.source), operation.newName)) continue;
        if (!isSingleName(operation.newName))
            throw RenameError(nameOf(operation.source), std::generic_category().message(EINVAL));
        pending.emplace_back(depthOf(operation.source), &operation);
    }
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    Transaction transaction(mover, pending.size());
    for (auto start = pending.begin(); start != pending.end();) {
        const auto end = std::find_if(start, pending.end(), [&](const auto& p) { return p.first != start->first; });
        std::vector<const RenameOperation*> group;
        group.reserve(static_cast<std::size_t>(end - start));
        for (auto it = start; it != end; ++it) group.push_back(it->second);
        transaction.runGroup(group);
        start = end;
    }
    return std::move(transaction).records();
}

std::filesystem::path parkingURL(const std::filesystem::path& entry) {
    std::string name = "tamsel-" + Uuid::random().toString().substr(0, 8) + "-" + nameOf(entry);
    if (name.size() > maxNameBytes) name = "tamsel-" + Uuid::random().toString();
    return entry.parent_path() / name;
}

std::optional<FileIdentity> identifier(const std::filesystem::path& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::vector<std::filesystem::path> rollback(const std::vector<RenameRecord>& records, const Mover& mover) {
    struct Failed {
        std::string from;
        std::string to;
    };
    std::vector<Failed> failed;
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        if (attemptMove(mover, record->to, record->from))
            failed.push_back({standardPath(record->from).native(), standardPath(record->to).native()});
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

    std::vector<std::filesystem::path> unrestored;
    for (std::size_t i = 0; i < failed.size(); ++i) {
        std::string current = failed[i].to;
        bool reportedElsewhere = false;
        for (auto r = nextApplying(i, current); r; r = nextApplying(*r, current)) {
            reportedElsewhere = current == failed[*r].from;
            if (reportedElsewhere) break;
            current = failed[*r].to + current.substr(failed[*r].from.size());
        }
        if (!reportedElsewhere) unrestored.emplace_back(current);
    }
    return unrestored;
}

}  // namespace NameMill::Renamer
