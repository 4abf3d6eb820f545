#include <string>
#include <unordered_map>

#include "MoveAttempt.h"
#include "NameMill/DiskFacts.h"
#include "NameMill/Renamer.h"
#include "StandardPath.h"

namespace NameMill::Renamer {

void undo(const std::vector<RenameRecord>& records) {
    undo(records, exclusiveMove);
}

void undo(const std::vector<RenameRecord>& records, const Mover& mover) {
    for (std::size_t i = records.size(); i-- > 0;) {
        const RenameRecord& record = records[i];
        const auto remaining = [&] { return std::vector<RenameRecord>(records.begin(), records.begin() + i + 1); };
        if (entryExists(record.from)) {
            // On a volume that ignores letter case the old name still finds the moved entry itself.
            const auto atOldName = identifier(record.from);
            const auto moved = identifier(record.to);
            if (!atOldName || !moved || *atOldName != *moved)
                throw UndoError(record.from.filename().string(), "ist schon vorhanden / already exists", remaining());
        }
        if (auto error = attemptMove(mover, record.to, record.from))
            throw UndoError(record.to.filename().string(), *error, remaining());
    }
}

std::filesystem::path finalURL(const std::filesystem::path& url, const std::vector<RenameOperation>& operations) {
    std::unordered_map<std::string, std::string> newNames;
    for (const auto& operation : operations) newNames[standardPath(operation.source).native()] = operation.newName;

    const std::filesystem::path standard = standardPath(url);
    if (!standard.is_absolute()) return standard;
    std::string oldPath;
    std::string result;
    for (auto component = std::next(standard.begin()); component != standard.end(); ++component) {
        oldPath += "/" + component->native();
        const auto renamed = newNames.find(oldPath);
        result += "/" + (renamed != newNames.end() ? renamed->second : component->native());
    }
    return result.empty() ? std::filesystem::path("/") : std::filesystem::path(result);
}

}  // namespace NameMill::Renamer
