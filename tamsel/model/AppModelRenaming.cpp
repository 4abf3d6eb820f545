// Renaming, the undo history, and revealing items in the file manager.
#include <algorithm>
#include <optional>
#include <system_error>

#include "NameMill/InFlightJournal.h"
#include "NameMill/Renamer.h"
#include "model/AppModel.h"
#include "shared/ModelTexts.h"
#include "shared/RecoveryTexts.h"

namespace fs = std::filesystem;
using NameMill::RenameError;
using NameMill::UndoError;
namespace Renamer = NameMill::Renamer;

namespace {

constexpr std::size_t revealLimit = 200;

bool hasProblem(const std::optional<NameMill::NameProblem>& problem) {
    return problem.has_value();
}

QString alertText(const std::string& lead, const std::string& description) {
    return QString::fromStdString(lead + description);
}

// The write-ahead journal of one renaming or undo: written before its first move, ended once it
// has ended. Anything else that stops it leaves the journal for a recovery.
class WriteAhead {
public:
    WriteAhead(const fs::path& stateFolder, NameMill::JournalAction action) : folder_(stateFolder), action_(action) {}

    Renamer::PlanWriter writer() {
        return [this](const NameMill::PlannedMoves& moves) { journal_.emplace(folder_, action_, moves); };
    }

    // A journal left behind would have a recovery turn back what is done; the alert says so.
    std::optional<QString> end() {
        if (!journal_) return std::nullopt;
        try {
            journal_->end();
        } catch (const std::system_error& error) {
            return QString::fromStdString(RecoveryTexts::journalNotRemoved(error.what()));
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
    if (work_ || loadingCaptureDates_) return;
    noteDiskChange();

    // Everything runs off the main thread, the preview with the disk as it is now included; the
    // model changes when it has ended.
    startWork(WorkKind::renaming,
              [this, list = list_, steps = steps_, mover = mover_,
               folder = stateFolder_](NameMill::MoveProgress& progress) -> WorkFinish {
                  auto preview = NameMill::computePreview(list->entries, steps, /*checkDisk=*/true);
                  if (preview.changed.empty() || std::ranges::any_of(preview.problems, hasProblem))
                      return [this, computed = rowsOf(list, std::move(preview))]() mutable {
                          supersedeRefresh();
                          showRows(std::move(computed));
                      };
                  const auto operations = NameMill::renamingList(list->entries, preview);
                  if (const auto* moved = Renamer::movingFolder(folder, operations))
                      return [this, message = ModelTexts::stateFolderMoved(folder.native(), moved->source)] {
                          setErrorMessage(alertText(ModelTexts::nothingRenamed(), message));
                          refresh();
                      };
                  WriteAhead journal(folder, NameMill::JournalAction::rename);
                  try {
                      auto records = Renamer::perform(operations, mover, &progress, journal.writer());
                      const auto journalFailure = journal.end();
                      Completed done{std::move(records), list->items, Renamer::finalURLs(operations)};
                      // The history and the result view each keep one: copied here, not on the main thread.
                      Completed shown = done;
                      return [this, done = std::move(done), shown = std::move(shown), journalFailure]() mutable {
                          renamed(std::move(done), std::move(shown), journalFailure);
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

void AppModel::renamed(Completed done, Completed shown, const std::optional<QString>& journalFailure) {
    if (journalFailure) setErrorMessage(*journalFailure);
    // Appended in place: a copy of the whole history would cost every earlier renaming again.
    history_.push_back(std::move(done));
    emit historyChanged();
    setSelection({});
    setItems({});
    setLastResult(std::move(shown));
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
    // The history changes only when work has ended, so the job reads its last entry in place.
    startWork(WorkKind::undoing,
              [this, last = &history_.back(), mover = mover_,
               folder = stateFolder_](NameMill::MoveProgress& progress) -> WorkFinish {
                  WriteAhead journal(folder, NameMill::JournalAction::undo);
                  try {
                      Renamer::undo(last->records, mover, &progress, journal.writer());
                  } catch (const UndoError& error) {
                      journal.end();
                      return [this, error] { undoStopped(error); };
                  } catch (const std::exception& error) {
                      return [this, message = std::string(error.what())] {
                          setErrorMessage(alertText(ModelTexts::undoFailed(), message));
                      };
                  }
                  return [this, journalFailure = journal.end(), list = makeList(last->originalItems)] {
                      undone(list, journalFailure);
                  };
              });
}

void AppModel::undoStopped(const UndoError& error) {
    history_.back().records = error.remaining;
    emit historyChanged();
    setErrorMessage(alertText(ModelTexts::undoStopped(), error.errorDescription()));
}

void AppModel::undone(std::shared_ptr<const ItemList> originalList, const std::optional<QString>& journalFailure) {
    if (journalFailure) setErrorMessage(*journalFailure);
    history_.pop_back();
    emit historyChanged();
    setLastResult(std::nullopt);
    setSelection({});
    setList(std::move(originalList));
}

void AppModel::revealInFinder(const std::vector<fs::path>& urls) {
    if (!desktop_ || urls.empty()) return;
    const auto count = std::min(urls.size(), revealLimit);
    desktop_->revealInFileManager({urls.begin(), urls.begin() + static_cast<std::ptrdiff_t>(count)});
}
