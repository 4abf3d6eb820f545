// Renaming, the undo history, and revealing items in the file manager.
#include <optional>
#include <system_error>

#include "NameMill/InFlightJournal.h"
#include "NameMill/Renamer.h"
#include "model/AppModel.h"
#include "model/ModelTexts.h"
#include "model/RecoveryTexts.h"

namespace fs = std::filesystem;
using NameMill::RenameError;
using NameMill::UndoError;
namespace Renamer = NameMill::Renamer;

namespace {

constexpr std::size_t revealLimit = 200;

QString alertText(const QString& lead, const std::string& description) {
    return lead + QString::fromStdString(description);
}

// The write-ahead journal of one renaming or undo: written before its first move, ended once it
// has ended. Anything else that stops it leaves the journal for a recovery.
class WriteAhead {
public:
    WriteAhead(const fs::path& stateFolder, NameMill::JournalAction action) : folder_(stateFolder), action_(action) {}

    Renamer::PlanWriter writer() {
        return [this](const std::vector<NameMill::RenameRecord>& moves) { journal_.emplace(folder_, action_, moves); };
    }

    // A journal left behind would have a recovery turn back what is done; the alert says so.
    std::optional<QString> end() {
        if (!journal_) return std::nullopt;
        try {
            journal_->end();
        } catch (const std::system_error& error) {
            return RecoveryTexts::journalNotRemoved(QString::fromStdString(error.what()));
        }
        return std::nullopt;
    }

private:
    fs::path folder_;
    NameMill::JournalAction action_;
    std::optional<NameMill::InFlightJournal> journal_;
};

}  // namespace

void AppModel::rename() {
    if (work_) return;
    const auto list = list_;
    const auto preview = refreshed();
    if (!canRename()) return;
    const auto operations = NameMill::renamingList(list->entries, preview);
    noteDiskChange();

    std::vector<NameMill::RenameRecord> records;
    WriteAhead journal(stateFolder_, NameMill::JournalAction::rename);
    try {
        records = Renamer::perform(operations, mover_, nullptr, journal.writer());
    } catch (const RenameError& error) {
        journal.end();
        if (!error.unrestored.empty()) {
            // Some entries now lie under other names: the list no longer matches the disk.
            setErrorMessage(alertText(ModelTexts::renameFailedNotRestored(), error.errorDescription()));
            setItems({});
            setSelection({});
        } else {
            setErrorMessage(alertText(ModelTexts::nothingRenamed(), error.errorDescription()));
            refresh();
        }
        return;
    } catch (const std::exception& error) {
        setErrorMessage(alertText(ModelTexts::nothingRenamed(), error.what()));
        refresh();
        return;
    }

    if (const auto failure = journal.end()) setErrorMessage(*failure);
    Completed done{std::move(records), list->items, Renamer::finalURLs(operations)};
    // Appended in place: a copy of the whole history would cost every earlier renaming again.
    history_.push_back(done);
    emit historyChanged();
    setSelection({});
    setItems({});
    setLastResult(std::move(done));
    backupNotice_.markSeen();
    setShowBackupHint(false);
}

void AppModel::undoLastRename() {
    if (work_) return;
    if (history_.empty()) return;
    const auto& latest = history_.back();
    noteDiskChange();
    WriteAhead journal(stateFolder_, NameMill::JournalAction::undo);
    try {
        Renamer::undo(latest.records, mover_, nullptr, journal.writer());
    } catch (const UndoError& error) {
        journal.end();
        history_.back().records = error.remaining;
        emit historyChanged();
        setErrorMessage(alertText(ModelTexts::undoStopped(), error.errorDescription()));
        return;
    } catch (const std::exception& error) {
        setErrorMessage(alertText(ModelTexts::undoFailed(), error.what()));
        return;
    }

    if (const auto failure = journal.end()) setErrorMessage(*failure);
    auto originalItems = std::move(history_.back().originalItems);
    history_.pop_back();
    emit historyChanged();
    setLastResult(std::nullopt);
    setSelection({});
    setItems(std::move(originalItems));
}

void AppModel::revealInFinder(const std::vector<fs::path>& urls) {
    if (!desktop_ || urls.empty()) return;
    const auto count = std::min(urls.size(), revealLimit);
    desktop_->revealInFileManager({urls.begin(), urls.begin() + static_cast<std::ptrdiff_t>(count)});
}
