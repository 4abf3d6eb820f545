#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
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

        std::vector<std::filesystem::path> parked(group.size());
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (!taken[i]) continue;
            const auto& source = group[i]->source;
            parked[i] = parkingURL(source);
            move(source, std::filesystem::path(parked[i]));
        }
        for (const bool secondRound : {false, true}) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (static_cast<bool>(taken[i]) != secondRound) continue;
                const auto& operation = *group[i];
                if (existsAt(destinations[i]))
                    fail(nameOf(operation.source), "„" + operation.newName + "“ ist schon vorhanden / already exists");
                move(taken[i] ? parked[i] : operation.source, std::filesystem::path(std::move(destinations[i])));
            }
        }
    }

    std::vector<RenameRecord> records() && { return std::move(records_); }

    [[noreturn]] void fail(const std::string& file, const std::string& underlying) {
        throw RenameError(file, underlying, rollback(records_, mover_));
    }

private:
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
    std::vector<const RenameRecord*> failed;
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        if (attemptMove(mover, record->to, record->from)) failed.push_back(&*record);
    std::reverse(failed.begin(), failed.end());

    // Work out where each entry that stayed behind is now: a later failed record may have moved it
    // on, or may have moved the folder that holds it.
    std::vector<std::filesystem::path> unrestored;
    for (std::size_t i = 0; i < failed.size(); ++i) {
        std::string current = standardPath(failed[i]->to).native();
        bool reportedElsewhere = false;
        for (std::size_t r = i + 1; r < failed.size() && !reportedElsewhere; ++r) {
            const std::string from = standardPath(failed[r]->from).native();
            if (current == from)
                reportedElsewhere = true;
            else if (current.starts_with(from + "/"))
                current = standardPath(failed[r]->to).native() + "/" + current.substr(from.size() + 1);
        }
        if (!reportedElsewhere) unrestored.emplace_back(current);
    }
    return unrestored;
}

}  // namespace NameMill::Renamer
