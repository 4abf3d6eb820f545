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
    auto operations = NameMill::renamingList(list->entries, preview);
    noteDiskChange();

    // The moves run off the main thread; the model changes when they have ended.
    startWork(WorkKind::renaming,
              [this, list, operations = std::move(operations), mover = mover_,
               folder = stateFolder_](NameMill::MoveProgress& progress) -> WorkFinish {
                  WriteAhead journal(folder, NameMill::JournalAction::rename);
                  try {
                      auto records = Renamer::perform(operations, mover, &progress, journal.writer());
                      const auto journalFailure = journal.end();
                      Completed done{std::move(records), list->items, Renamer::finalURLs(operations)};
                      return [this, done = std::move(done), journalFailure]() mutable {
                          renamed(std::move(done), journalFailure);
                      };
                  } catch (const RenameError& error) {
                      journal.end();
                      return [this, error] { renameFailed(error); };
                  } catch (const std::exception& error) {
                      return [this, message = std::string(error.what())] {
                          setErrorMessage(alertText(ModelTexts::nothingRenamed(), message));
                          refresh();
                      };
                  }
              });
}

void AppModel::renamed(Completed done, const std::optional<QString>& journalFailure) {
    if (journalFailure) setErrorMessage(*journalFailure);
    // Appended in place: a copy of the whole history would cost every earlier renaming again.
    history_.push_back(done);
    emit historyChanged();
    setSelection({});
    setItems({});
    setLastResult(std::move(done));
    backupNotice_.markSeen();
    setShowBackupHint(false);
}

void AppModel::renameFailed(const RenameError& error) {
    if (!error.unrestored.empty()) {
        // Some entries now lie under other names: the list no longer matches the disk.
        setErrorMessage(alertText(ModelTexts::renameFailedNotRestored(), error.errorDescription()));
        setItems({});
        setSelection({});
    } else {
        setErrorMessage(alertText(ModelTexts::nothingRenamed(), error.errorDescription()));
        refresh();
    }
}

void AppModel::undoLastRename() {
    if (work_ || history_.empty()) return;
    noteDiskChange();
    startWork(WorkKind::undoing,
              [this, records = history_.back().records, mover = mover_,
               folder = stateFolder_](NameMill::MoveProgress& progress) -> WorkFinish {
                  WriteAhead journal(folder, NameMill::JournalAction::undo);
                  try {
                      Renamer::undo(records, mover, &progress, journal.writer());
                  } catch (const UndoError& error) {
                      journal.end();
                      return [this, error] { undoStopped(error); };
                  } catch (const std::exception& error) {
                      return [this, message = std::string(error.what())] {
                          setErrorMessage(alertText(ModelTexts::undoFailed(), message));
                      };
                  }
                  return [this, journalFailure = journal.end()] { undone(journalFailure); };
              });
}

void AppModel::undoStopped(const UndoError& error) {
    history_.back().records = error.remaining;
    emit historyChanged();
    setErrorMessage(alertText(ModelTexts::undoStopped(), error.errorDescription()));
}

void AppModel::undone(const std::optional<QString>& journalFailure) {
    if (journalFailure) setErrorMessage(*journalFailure);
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
