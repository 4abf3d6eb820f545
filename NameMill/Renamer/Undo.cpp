#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "MoveAttempt.h"
#include "NameMill/LookAhead.h"
#include "NameMill/MoveProgress.h"
#include "NameMill/Renamer.h"
#include "NameMill/StandardPath.h"
#include "OpenFolders.h"

namespace NameMill::Renamer {

namespace {

std::string nameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// Whether something other than the moved entry exists under the record's old name. On a volume
// that ignores letter case the old name still finds the moved entry itself.
bool heldByAnother(const RenameRecord& record, OpenFolders& folders) {
    if (!folders.exists(record.from)) return false;
    const auto atOldName = folders.identity(record.from);
    const auto moved = folders.identity(record.to);
    return !atOldName || !moved || *atOldName != *moved;
}

}  // namespace

void undo(const std::vector<RenameRecord>& records) {
    undo(records, Mover());
}

void undo(const std::vector<RenameRecord>& records, const Mover& mover, MoveProgress* progress,
          const PlanWriter& writePlan) {
    if (progress) progress->total = records.size();
    if (writePlan && !records.empty()) writePlan(PlannedMoves::turnedBack(records));
    OpenFolders folders;
    for (std::size_t i = records.size(); i-- > 0;) {
        const RenameRecord& record = records[i];
        const auto remaining = [&] { return std::vector<RenameRecord>(records.begin(), records.begin() + i + 1); };
        if (progress && progress->stopRequested) throw UndoError(nameOf(record.to), stoppedByUser, remaining());
        // Whatever holds the new name now is not the entry that was renamed there.
        if (record.identity) {
            const auto atNewName = folders.identity(record.to);
            if (atNewName && *atNewName != *record.identity)
                throw UndoError(nameOf(record.to),
                                "ist nicht mehr der umbenannte Eintrag / is no longer the renamed entry", remaining());
        }
        // The move never replaces, so an old name held by another entry is only looked into when
        // the move fails: one test fewer for every entry whose old name is free.
        if (auto error = attemptMove(mover, record.to, record.from, folders.holding(record.to, record.from))) {
            if (heldByAnother(record, folders))
                throw UndoError(nameOf(record.from), std::string(alreadyExists), remaining());
            throw UndoError(nameOf(record.to), *error, remaining());
        }
        if (progress) ++progress->done;
    }
}

namespace {

// The operation whose new name each standardised source takes: the last one on that source, as
// when the operations are carried out in order. Open addressing over positions, at most half full,
// a place with the high half of its source's hash: no allocation per source, and at a million
// sources one probe mostly settles in one cache miss, where a node-based map takes three.
class LastOperations {
public:
    explicit LastOperations(const std::vector<std::string_view>& sources)
        : sources_(sources), table_(std::bit_ceil(2 * sources.size() + 1), Place{0, 0}), last_(sources.size()) {
        // Inserted from the end, the first of a source is its last operation.
        const std::size_t mask = table_.size() - 1;
        const auto fromEnd = [&](std::size_t i) { return sources.size() - 1 - i; };
        const auto lookAhead = [&](std::size_t i) {
            const std::uint64_t hash = hashOf(sources[fromEnd(i)]);
            __builtin_prefetch(&table_[hash & mask]);
            return hash;
        };
        forEachAhead<8>(sources.size(), lookAhead, [&](std::size_t i, std::uint64_t hash) {
            const std::size_t k = fromEnd(i);
            Place& place = table_[placeOf(sources[k], hash)];
            if (place.position == 0)
                place = {static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(hash >> 32)};
            last_[k] = place.position - 1;
        });
    }

    // The last operation on the source of operation k.
    std::size_t lastFor(std::size_t k) const { return last_[k]; }
    // The last operation on `source`, if any.
    std::optional<std::size_t> find(std::string_view source) const {
        const Place& place = table_[placeOf(source, hashOf(source))];
        if (place.position == 0) return std::nullopt;
        return place.position - 1;
    }

private:
    struct Place {
        std::uint32_t position;  // position + 1; 0: free
        std::uint32_t tag;
    };

    static std::uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

    // The place of an equal source, else the free place where it would go.
    std::size_t placeOf(std::string_view source, std::uint64_t hash) const {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = table_.size() - 1;
        std::size_t place = hash & mask;
        while (table_[place].position != 0 &&
               (table_[place].tag != tag || sources_[table_[place].position - 1] != source))
            place = (place + 1) & mask;
        return place;
    }

    const std::vector<std::string_view>& sources_;
    std::vector<Place> table_;
    std::vector<std::uint32_t> last_;
};

// Where entries are found afterwards. Folders are worked out once each: a long list in a few
// folders asks about the same folder again and again.
class FinalLocations {
public:
    FinalLocations(const std::vector<RenameOperation>& operations, const std::vector<std::string_view>& sources)
        : operations_(operations), sources_(sources), last_(sources) {}

    // Where the source of operation k ends.
    std::string ofSource(std::size_t k) {
        if (sources_[k] == "/") return std::string(sources_[k]);
        return within(sources_[k], operations_[last_.lastFor(k)].newName);
    }

private:
    // `entry` is standardised, and ends under `name` in its folder's final location.
    std::string within(std::string_view entry, std::string_view name) {
        const std::size_t slash = entry.rfind('/');
        if (slash == std::string_view::npos) return std::string(name);
        const std::string& location = folder(entry.substr(0, slash == 0 ? 1 : slash));
        std::string final;
        final.reserve(location.size() + 1 + name.size());
        final.append(location);
        if (!final.ends_with('/')) final += '/';
        return final.append(name);
    }

    const std::string& folder(std::string_view path) {
        if (const auto known = folders_.find(path); known != folders_.end()) return known->second;
        std::string location = path == "/" ? std::string(path) : within(path, nameIn(path));
        return folders_.emplace(path, std::move(location)).first->second;
    }

    std::string_view nameIn(std::string_view folder) const {
        if (const auto renamed = last_.find(folder)) return operations_[*renamed].newName;
        const std::size_t slash = folder.rfind('/');
        return slash == std::string_view::npos ? folder : folder.substr(slash + 1);
    }

    const std::vector<RenameOperation>& operations_;
    const std::vector<std::string_view>& sources_;
    const LastOperations last_;
    std::unordered_map<std::string_view, std::string> folders_;
};

}  // namespace

std::vector<std::string> finalLocations(const std::vector<RenameOperation>& operations) {
    // Sources are taken as they are where they are standard already; the others are spelled out
    // once, in a container whose elements never move.
    std::deque<std::string> standardised;
    std::vector<std::string_view> sources;
    sources.reserve(operations.size());
    for (const auto& operation : operations) {
        std::string_view source = operation.source;
        if (!isLexicallyStandard(source)) source = standardised.emplace_back(lexicalStandardPath(source));
        sources.push_back(source);
    }
    FinalLocations locations(operations, sources);
    std::vector<std::string> finals;
    finals.reserve(operations.size());
    for (std::size_t k = 0; k < operations.size(); ++k) finals.push_back(locations.ofSource(k));
    return finals;
}

std::vector<std::filesystem::path> finalURLs(const std::vector<RenameOperation>& operations) {
    std::vector<std::filesystem::path> finals;
    finals.reserve(operations.size());
    for (auto& location : finalLocations(operations)) finals.emplace_back(std::move(location));
    return finals;
}

}  // namespace NameMill::Renamer
