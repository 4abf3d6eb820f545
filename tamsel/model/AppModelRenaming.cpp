// Renaming, the undo history, and revealing items in the file manager.
#include "NameMill/Renamer.h"
#include "model/AppModel.h"
#include "model/ModelTexts.h"

namespace fs = std::filesystem;
using NameMill::RenameError;
using NameMill::UndoError;
namespace Renamer = NameMill::Renamer;

namespace {

constexpr std::size_t revealLimit = 200;

QString alertText(const QString& lead, const std::string& description) {
    return lead + QString::fromStdString(description);
}

}  // namespace

void AppModel::rename() {
    const auto list = list_;
    const auto preview = refreshed();
    if (changedCount_ == 0 || problemCount_ != 0) return;
    const auto operations = NameMill::renamingList(list->entries, preview);

    std::vector<NameMill::RenameRecord> records;
    try {
        records = mover_ ? Renamer::perform(operations, mover_) : Renamer::perform(operations);
    } catch (const RenameError& error) {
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
    if (history_.empty()) return;
    const auto& latest = history_.back();
    try {
        if (mover_)
            Renamer::undo(latest.records, mover_);
        else
            Renamer::undo(latest.records);
    } catch (const UndoError& error) {
        history_.back().records = error.remaining;
        emit historyChanged();
        setErrorMessage(alertText(ModelTexts::undoStopped(), error.errorDescription()));
        return;
    } catch (const std::exception& error) {
        setErrorMessage(alertText(ModelTexts::undoFailed(), error.what()));
        return;
    }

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
