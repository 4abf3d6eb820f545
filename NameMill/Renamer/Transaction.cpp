#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "EntryProbe.h"
#include "FolderListing.h"
#include "MoveAttempt.h"
#include "NameMill/MoveProgress.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Renamer.h"
#include "NameMill/StandardPath.h"
#include "NameMill/Uuid.h"
#include "OpenFolders.h"
#include "TurnBack.h"

namespace NameMill::Renamer {

namespace {

constexpr std::size_t maxNameBytes = 255;

// The last component of a path's text.
std::string_view nameView(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string nameOf(std::string_view path) {
    return std::string(nameView(path));
}

// The number of components of the standardised path, the root counting as one. Deeper entries are
// renamed first, so that renaming a folder never invalidates a path still to be moved. Counted on
// the text, as lexically_normal() would resolve it, because this runs for every item.
std::size_t depthOf(std::string_view text) {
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

// Every move of a transaction in the order it is made, each with the entry it moves. `finalFor[k]`
// is set when move k puts an item under its new name, so that the target can be checked again
// right before it.
struct Plan {
    std::vector<RenameRecord> moves;
    std::vector<const RenameOperation*> finalFor;

    void add(std::string from, std::string to, FileIdentity identity, const RenameOperation* operation) {
        moves.push_back({std::move(from), std::move(to), identity});
        finalFor.push_back(operation);
    }
};

// The identity of every source, which a recovery finds the entry by whatever name it has by then:
// from its folder's listing where that tells it, else read one by one.
std::vector<FileIdentity> identitiesOf(const std::vector<const RenameOperation*>& group, FolderListings& listings) {
    std::vector<std::string_view> sources;
    sources.reserve(group.size());
    for (const auto* operation : group) sources.push_back(operation->source);
    std::vector<FileIdentity> identities(group.size());
    withListings(sources, listings,
                 [&](std::size_t i, const ListedNames* listed, const std::optional<ListedNames::Entry>& entry) {
                     auto identity = entry ? listed->identity(*entry) : std::nullopt;
                     if (!identity) identity = identifier(group[i]->source);
                     if (!identity) throw RenameError(nameOf(group[i]->source), std::generic_category().message(errno));
                     identities[i] = *identity;
                 });
    return identities;
}

// What the plan needs to know of one depth's items: where each goes, whether that target is taken,
// and each source's identity. Taken targets are noted for all depths before anything moves: a
// depth's targets lie above every deeper depth's entries, so the deeper moves cannot change them.
struct GroupFacts {
    std::vector<const RenameOperation*> group;
    std::vector<std::string> destinations;
    std::vector<char> taken;
    std::vector<FileIdentity> identities;
};

GroupFacts factsOf(std::vector<const RenameOperation*> group, FolderListings& listings) {
    GroupFacts facts{std::move(group), {}, {}, {}};
    facts.destinations.reserve(facts.group.size());
    for (const auto* operation : facts.group) facts.destinations.push_back(destinationText(*operation));
    facts.taken = entriesExist(facts.destinations, listings);
    facts.identities = identitiesOf(facts.group, listings);
    return facts;
}

// The moves of one depth: parked items go aside first, then the others take their new names, then
// the parked ones, all in list order.
void planGroup(GroupFacts& facts, Plan& plan) {
    const auto& group = facts.group;
    std::vector<std::pair<std::size_t, std::string>> parked;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!facts.taken[i]) continue;
        parked.emplace_back(i, parkingURL(group[i]->source));
        plan.add(group[i]->source, parked.back().second, facts.identities[i], nullptr);
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        if (!facts.taken[i])
            plan.add(group[i]->source, std::move(facts.destinations[i]), facts.identities[i], group[i]);
    for (auto& [i, location] : parked)
        plan.add(std::move(location), std::move(facts.destinations[i]), facts.identities[i], group[i]);
}

// The listings are dropped once every depth's facts are read: the moves never need them, and the
// plan's texts then take their memory instead of adding to the renaming's peak.
Plan planMoves(const std::vector<RenameOperation>& operations, FolderListings& listings) {
    std::vector<std::pair<std::size_t, const RenameOperation*>> pending;
    for (const auto& operation : operations) {
        if (RenameEngine::sameName(nameView(operation.source), operation.newName)) continue;
        // A new name that is not one entry of the same folder would move the item elsewhere.
        if (!isPlainName(operation.newName))
            throw RenameError(nameOf(operation.source), std::generic_category().message(EINVAL));
        pending.emplace_back(depthOf(operation.source), &operation);
    }
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<GroupFacts> depths;
    for (auto start = pending.begin(); start != pending.end();) {
        const auto end = std::find_if(start, pending.end(), [&](const auto& p) { return p.first != start->first; });
        std::vector<const RenameOperation*> group;
        group.reserve(static_cast<std::size_t>(end - start));
        for (auto it = start; it != end; ++it) group.push_back(it->second);
        depths.push_back(factsOf(std::move(group), listings));
        start = end;
    }
    listings = FolderListings();

    Plan plan;
    plan.moves.reserve(pending.size());
    plan.finalFor.reserve(pending.size());
    pending = decltype(pending)();  // `= {}` would keep the memory
    for (auto& facts : depths) {
        planGroup(facts, plan);
        facts = GroupFacts();
    }
    return plan;
}

std::vector<std::filesystem::path> rollbackIn(std::span<const RenameRecord> records, const Mover& mover,
                                              OpenFolders& folders) {
    std::vector<std::filesystem::path> unrestored;
    for (auto& left : turnBack(records, [&](const RenameRecord& record) {
             return attemptMove(mover, record.to, record.from, folders.holding(record.to, record.from));
         }))
        unrestored.push_back(std::move(left.location));
    return unrestored;
}

// Carries out a plan; at the first failure or stop request, moves everything back and throws.
class Transaction {
public:
    Transaction(Plan& plan, const Mover& mover, MoveProgress* progress)
        : plan_(plan), mover_(mover), progress_(progress) {}

    void run() {
        for (; done_ < plan_.moves.size(); ++done_) {
            const RenameRecord& move = plan_.moves[done_];
            const RenameOperation* operation = plan_.finalFor[done_];
            if (progress_ && progress_->stopRequested) fail(nameOf(move.from), stoppedByUser);
            // Another program may have taken the target since the check.
            if (operation && folders_.exists(move.to))
                fail(nameOf(operation->source), "„" + operation->newName + "“ " + alreadyExists);
            // A failed move is reported under the name the entry had at that moment. A move that
            // failed only in its clean-up (the new name linked, the old one not dropped) is turned
            // back like one that was made, or reported where the extra name stays.
            if (auto error = attemptMove(mover_, move.from, move.to, folders_.holding(move.from, move.to))) {
                if (folders_.identity(move.to) == move.identity) ++done_;
                fail(nameOf(move.from), *error);
            }
            if (progress_) ++progress_->done;
        }
    }

private:
    [[noreturn]] void fail(const std::string& file, const std::string& underlying) {
        throw RenameError(file, underlying, rollbackIn(std::span(plan_.moves.data(), done_), mover_, folders_));
    }

    Plan& plan_;
    const Mover& mover_;
    MoveProgress* progress_;
    OpenFolders folders_;
    std::size_t done_ = 0;
};

}  // namespace

std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations) {
    return perform(operations, Mover());
}

std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations, const Mover& mover,
                                  MoveProgress* progress, const PlanWriter& writePlan, FolderListings* listings) {
    FolderListings ownListings;
    Plan plan = planMoves(operations, listings ? *listings : ownListings);
    if (progress) progress->total = plan.moves.size();
    if (writePlan && !plan.moves.empty()) writePlan(plan.moves);
    Transaction(plan, mover, progress).run();
    return std::move(plan.moves);
}

std::string parkingURL(std::string_view entry) {
    const std::string_view name = nameView(entry);
    std::string parked = "tamsel-" + Uuid::random().toString().substr(0, 8) + "-";
    parked += name;
    if (parked.size() > maxNameBytes) parked = "tamsel-" + Uuid::random().toString();
    return std::string(entry.substr(0, entry.size() - name.size())) + parked;
}

std::optional<FileIdentity> identifier(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

std::vector<std::filesystem::path> rollback(const std::vector<RenameRecord>& records, const Mover& mover) {
    OpenFolders folders;
    return rollbackIn(records, mover, folders);
}

}  // namespace NameMill::Renamer
