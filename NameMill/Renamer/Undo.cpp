#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "MoveAttempt.h"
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

using TextMap = std::unordered_map<std::string_view, std::string_view>;

// Where entries are found afterwards. Folders are worked out once each: a long list in a few
// folders asks about the same folder again and again.
class FinalLocations {
public:
    explicit FinalLocations(const TextMap& newNames) : newNames_(newNames) {}

    // `entry` is standardised.
    std::string of(std::string_view entry) {
        if (entry == "/") return std::string(entry);
        const std::size_t slash = entry.rfind('/');
        const auto renamed = newNames_.find(entry);
        const std::string_view name = renamed != newNames_.end()        ? renamed->second
                                      : slash == std::string_view::npos ? entry
                                                                        : entry.substr(slash + 1);
        if (slash == std::string_view::npos) return std::string(name);
        const std::string& location = folder(entry.substr(0, slash == 0 ? 1 : slash));
        std::string final;
        final.reserve(location.size() + 1 + name.size());
        final.append(location);
        if (!final.ends_with('/')) final += '/';
        return final.append(name);
    }

private:
    const std::string& folder(std::string_view path) {
        if (const auto known = folders_.find(path); known != folders_.end()) return known->second;
        std::string location = of(path);
        return folders_.emplace(path, std::move(location)).first->second;
    }

    const TextMap& newNames_;
    std::unordered_map<std::string_view, std::string> folders_;
};

}  // namespace

std::vector<std::string> finalLocations(const std::vector<RenameOperation>& operations) {
    // Sources are taken as they are where they are standard already; the others are spelled out
    // once, in a container whose elements never move.
    std::deque<std::string> standardised;
    std::vector<std::string_view> sources;
    sources.reserve(operations.size());
    TextMap newNames;
    newNames.reserve(operations.size());
    for (const auto& operation : operations) {
        std::string_view source = operation.source;
        if (!isLexicallyStandard(source)) source = standardised.emplace_back(lexicalStandardPath(source));
        sources.push_back(source);
        newNames.insert_or_assign(source, operation.newName);
    }
    FinalLocations locations(newNames);
    std::vector<std::string> finals;
    finals.reserve(operations.size());
    for (const auto source : sources) finals.push_back(locations.of(source));
    return finals;
}

std::vector<std::filesystem::path> finalURLs(const std::vector<RenameOperation>& operations) {
    std::vector<std::filesystem::path> finals;
    finals.reserve(operations.size());
    for (auto& location : finalLocations(operations)) finals.emplace_back(std::move(location));
    return finals;
}

}  // namespace NameMill::Renamer
