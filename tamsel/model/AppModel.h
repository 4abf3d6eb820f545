#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NameMill/FolderExpansion.h"
#include "NameMill/InFlightJournal.h"
#include "NameMill/MoveProgress.h"
#include "NameMill/OneTimeNotice.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/PreviewPipeline.h"
#include "NameMill/Recovery.h"
#include "NameMill/RenameOperation.h"
#include "NameMill/RenameStep.h"
#include "NameMill/Renamer.h"
#include "NameMill/Uuid.h"
#include "model/Completed.h"
#include "model/DesktopServices.h"
#include "model/FileItem.h"
#include "model/ListDrop.h"
#include "model/PreviewRow.h"
#include "model/SortKey.h"
#include "shared/Preset.h"
#include "shared/WorkState.h"

template <typename T>
class QFutureWatcher;

// The application's state: the file list, the steps, the preview rows, the presets and the undo
// history, and every user action on them as an engine call. Lives on the main thread.
//
// Invariants: once a refresh has ended `rows` holds one row per item, in the order of `items`;
// a refresh of a long list runs off the main thread, and until it ends the rows are those of the
// previous one, never a mix of two. Each
// field has a <field>Changed() signal that is emitted only when an assignment changes the value;
// the follow-up of a field (recompute, save) runs on every assignment, equal or not, and on every
// in-place change, before the setter returns — so observers always see matching rows.
class AppModel : public QObject {
    Q_OBJECT

public:
    // The process-wide instance over the user's settings, created on first use.
    static AppModel& shared();

    // An instance over the given store (tests use a temporary one). Loads the remembered steps and
    // presets at once. `desktop` may be null until the views supply it.
    AppModel(NameMill::PreferencesStore& defaults, DesktopServices* desktop, QObject* parent = nullptr);
    ~AppModel() override;

    void setDesktopServices(DesktopServices* desktop);

    // The file list; its order is the numbering order. Follow-up: refresh().
    const std::vector<FileItem>& items() const { return list_->items; }
    void setItems(std::vector<FileItem> items);

    // The steps in the order they apply. Follow-up: saveSteps(), then refresh().
    const std::vector<NameMill::RenameStep>& steps() const { return steps_; }
    void setSteps(std::vector<NameMill::RenameStep> steps);
    // Replaces the step with the same id (a step editor's change); the follow-up runs as for setSteps.
    void updateStep(const NameMill::RenameStep& step);

    // One row per item, written only by refresh().
    const std::vector<PreviewRow>& rows() const { return rows_; }
    // The rows were last replaced by rows of the same item list: same ids in the same order, so a
    // view can update its cells in place without comparing a million ids.
    bool rowsKeptIds() const { return rowsKeptIds_; }

    // Replace steps whose expression ran out of its work budget in the last refresh: they changed no name.
    const std::vector<NameMill::Uuid>& stoppedSteps() const { return stoppedSteps_; }

    // Ids of the selected rows.
    const std::set<NameMill::Uuid>& selection() const { return selection_; }
    void setSelection(std::set<NameMill::Uuid> selection);

    // The table's sort columns; empty: the list in its own order. Assigning does not reorder.
    const std::vector<SortKey>& sortOrder() const { return sortOrder_; }
    void setSortOrder(std::vector<SortKey> sortOrder);

    // Saved step lists. Follow-up: savePresets().
    const std::vector<Preset>& presets() const { return presets_; }
    void setPresets(std::vector<Preset> presets);

    // Undo history, oldest first; never stored.
    const std::vector<Completed>& history() const { return history_; }

    // The renaming just finished, shown while the list is empty.
    const std::optional<Completed>& lastResult() const { return lastResult_; }

    // Text of the error alert.
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<QString> message);

    // Folders waiting for the folder question; non-empty exactly while it is shown.
    const std::vector<std::filesystem::path>& pendingFolders() const { return pendingFolders_; }
    void setPendingFolders(std::vector<std::filesystem::path> folders);

    // The renaming, undo, recovery or adding that runs off the main thread, absent while none does.
    // Meanwhile the list and the steps take no edits, and the model changes only when it has ended.
    const std::optional<WorkState>& work() const { return work_; }
    // Asks the running work to stop: a renaming moves everything back (reported as a failure), an
    // undo stops before its next move, adding leaves the list as it was; a recovery runs to its end.
    void cancelWork();
    // Blocks until the running work has ended and its result is in the model.
    void waitForWork();

    // A capture-date lookup is running.
    bool loadingCaptureDates() const { return loadingCaptureDates_; }
    // How many files the running lookup has read, of how many; {0, 0} while none runs. Its
    // signal comes every tenth of a second while a lookup runs.
    std::pair<std::size_t, std::size_t> captureDatesRead() const;
    // Whether a step needs the item's capture date and it has not been read yet: its new name is
    // not final. Renaming waits until no item awaits its date.
    bool awaitsCaptureDate(const FileItem& item) const;
    // Stops the capture-date lookup between two files and starts no other, and stops an adding:
    // the process is quitting.
    void endBackgroundWork();

    // Where steps, presets and notices are remembered; the backup hint's notice.
    NameMill::PreferencesStore& defaults() const { return defaults_; }
    const NameMill::OneTimeNotice& backupNotice() const { return backupNotice_; }

    // The bottom bar shows the backup hint.
    bool showBackupHint() const { return showBackupHint_; }

    // There is something to rename, no problem, no name waits for a capture date, the rows are
    // those of the list and steps as they are, and no work runs.
    bool canRename() const {
        return changedCount_ >= 1 && problemCount_ == 0 && !loadingCaptureDates_ && !refreshing_ && !work_;
    }

    // Rows whose new name differs from the current one, and rows with a problem.
    int changedCount() const { return changedCount_; }
    int problemCount() const { return problemCount_; }

    // Recomputes every row from the items and steps, with the disk as it is now: before it returns
    // for a list shorter than backgroundRefreshFrom items, else off the main thread, where a newer
    // refresh drops the rows of an older one.
    void refresh();
    // A refresh runs off the main thread: the rows are those of an earlier list or steps.
    bool refreshing() const { return refreshing_; }
    // Blocks until the rows are those of the list and steps as they are.
    void waitForRefresh();
    // Lists this long and longer are refreshed off the main thread (tests make short ones so too).
    void setBackgroundRefreshFrom(std::size_t count);
    // Reorders the items by sortOrder (stable), which renumbers them.
    void sort();

    // Adding and arranging files.
    void chooseFiles();
    // Files are appended (at `index` when given and inside the list); folders go to the question.
    void add(const std::vector<std::filesystem::path>& urls, std::optional<std::ptrdiff_t> index = std::nullopt);
    // Answers the folder question for all pending folders.
    void addFolders(NameMill::FolderChoice choice);
    // Adds the entries that exist and are not in the list yet, each under its standard path.
    void append(const std::vector<std::filesystem::path>& urls, std::optional<std::ptrdiff_t> index = std::nullopt);
    void removeSelected();
    // Empties the list and the selection; history and lastResult stay.
    void clearList();
    void moveSelection(int by);
    // A drop between rows (`row`) or on a step card (`step`); false when refused.
    bool handleDrop(const std::vector<ListDrop>& drops, std::optional<std::ptrdiff_t> row,
                    std::optional<NameMill::Uuid> step);

    // Steps and presets.
    void addStep(NameMill::StepType type);
    void removeStep(const NameMill::Uuid& id);
    void moveStep(const NameMill::Uuid& id, int by);
    void savePreset(const QString& name);
    void apply(const Preset& preset);
    void deletePreset(const Preset& preset);

    // Renaming and undo.
    void rename();
    void undoLastRename();
    // Shows at most the first 200 entries in the file manager.
    void revealInFinder(const std::vector<std::filesystem::path>& urls);

    // Tests reach the failure paths of renaming and undo through a mover that fails on purpose.
    void setMover(NameMill::Renamer::Mover mover);

    // Where renamings and undos keep their journals while they run: the user's state folder unless
    // set otherwise (tests use folders of their own).
    void setStateFolder(std::filesystem::path folder);

    // Renamings and undos that were interrupted (their process ended before they did), as found by
    // lookForInterruptedRenamings(); the window asks about them exactly while there are any.
    // Clearing them leaves their journals for a later recovery.
    const std::vector<NameMill::InterruptedRenaming>& interruptedRenamings() const { return interrupted_; }
    void setInterruptedRenamings(std::vector<NameMill::InterruptedRenaming> renamings);
    void lookForInterruptedRenamings();
    // Puts every entry of the interrupted renamings back, as work() off the main thread, and shows
    // what it did in the alert.
    void recoverInterruptedRenamings();

signals:
    void itemsChanged();
    void stepsChanged();
    void rowsChanged();
    void stoppedStepsChanged();
    void selectionChanged();
    void sortOrderChanged();
    void presetsChanged();
    void historyChanged();
    void lastResultChanged();
    void errorMessageChanged();
    void pendingFoldersChanged();
    void interruptedRenamingsChanged();
    void loadingCaptureDatesChanged();
    void captureDatesReadChanged();
    void workChanged();
    void refreshingChanged();
    void showBackupHintChanged();

private:
    // The file list and its items as the preview sees them, built together once per change.
    struct ItemList {
        std::vector<FileItem> items;
        std::vector<NameMill::PreviewEntry> entries;
    };

    void setRows(std::vector<PreviewRow> rows);
    void setLastResult(std::optional<Completed> result);
    void setLoadingCaptureDates(bool loading);
    void setShowBackupHint(bool show);
    void setWork(std::optional<WorkState> work);
    void setRefreshing(bool refreshing);
    // The model's side of a renaming or an undo that has ended; `journalFailure` tells that its
    // journal could not be removed.
    // `shown` is a copy of `done` for the result view.
    void renamed(Completed done, Completed shown, const std::optional<QString>& journalFailure);
    void renameFailed(const NameMill::RenameError& error);
    void undone(std::shared_ptr<const ItemList> originalList, const std::optional<QString>& journalFailure);
    void undoStopped(const NameMill::UndoError& error);
    // New items into the list, at `index` when given and inside it, else at the end.
    void insertItems(std::vector<FileItem> fresh, std::optional<std::ptrdiff_t> index);

    // What a job hands back to the main thread: applies its result there.
    using WorkFinish = std::function<void()>;
    // Runs `job` on a worker thread with a fresh progress, which lives until the hand-back has run;
    // work() follows it until it ends.
    void startWork(WorkKind kind, std::function<WorkFinish(NameMill::MoveProgress&)> job);

    static std::shared_ptr<const ItemList> makeList(std::vector<FileItem> items);
    // Replaces the list; follow-up as for setItems.
    void setList(std::shared_ptr<const ItemList> list);

    // The rows of one list under one set of steps with their counts, computed on any thread.
    struct ComputedRows {
        std::shared_ptr<const ItemList> list;  // what the rows were computed from
        std::vector<PreviewRow> rows;
        std::vector<NameMill::Uuid> stoppedSteps;
        int changedCount = 0;
        int problemCount = 0;
    };
    static ComputedRows rowsOf(const std::shared_ptr<const ItemList>& list, NameMill::Preview preview);
    // Throws NameMill::PreviewStopped once `stop` is set.
    static ComputedRows computeRows(const std::shared_ptr<const ItemList>& list,
                                    const std::vector<NameMill::RenameStep>& steps,
                                    const std::atomic<bool>* stop = nullptr);
    // On the main thread: the computed rows become the model's.
    void showRows(ComputedRows computed);
    void startRefresh();
    // A newer state is to be shown: the rows of a computation running now never are, and it stops
    // early.
    void supersedeRefresh();
    void saveSteps();
    void savePresets();
    // The error alert, once per run, when the settings could not be written.
    void tellIfNotSaved();
    void loadSteps();
    void loadPresets();
    struct CaptureLookup;
    void loadCaptureDatesIfNeeded();
    void applyCaptureDates(const CaptureLookup& lookup, const std::set<NameMill::Uuid>& lookedUp,
                           const std::map<NameMill::Uuid, NameMill::Date>& found);
    // Files move: a lookup running now reads some of them under names that no longer match.
    void noteDiskChange();

    // Stores a field's new value; true when it differs, so the caller notifies after its follow-up.
    template <typename T>
    static bool store(T& field, T value) {
        const bool differs = !(field == value);
        field = std::move(value);
        return differs;
    }

    // Replaced whole on every change, never changed in place: rows read their items from it.
    std::shared_ptr<const ItemList> list_ = makeList({});
    std::vector<NameMill::RenameStep> steps_;
    std::vector<PreviewRow> rows_;
    std::shared_ptr<const ItemList> rowsList_;
    bool rowsKeptIds_ = false;
    std::vector<NameMill::Uuid> stoppedSteps_;
    std::set<NameMill::Uuid> selection_;
    std::vector<SortKey> sortOrder_;
    std::vector<Preset> presets_;
    std::vector<Completed> history_;
    std::optional<Completed> lastResult_;
    std::optional<QString> errorMessage_;
    std::vector<std::filesystem::path> pendingFolders_;
    bool loadingCaptureDates_ = false;
    std::shared_ptr<CaptureLookup> lookup_;
    std::uint64_t diskChanges_ = 0;
    bool lookupsEnded_ = false;
    bool toldNotSaved_ = false;
    NameMill::PreferencesStore& defaults_;
    NameMill::OneTimeNotice backupNotice_;
    bool showBackupHint_ = false;
    std::optional<WorkState> work_;
    std::shared_ptr<NameMill::MoveProgress> workProgress_;
    QFutureWatcher<WorkFinish>* workWatcher_ = nullptr;
    // Counts refresh requests; a computation started for an older one is stale.
    std::uint64_t refreshRequest_ = 0;
    std::shared_ptr<std::atomic<bool>> refreshStop_;  // of the computation started last
    bool refreshing_ = false;
    QFutureWatcher<ComputedRows>* refreshWatcher_ = nullptr;
    // A thread of their own: work and capture-date lookups that fill the shared pool never hold
    // the rows back.
    QThreadPool refreshThread_;
    // A million rows take the main thread a second or more; twenty thousand still show at once.
    std::size_t backgroundRefreshFrom_ = 20000;

    int changedCount_ = 0;
    int problemCount_ = 0;
    DesktopServices* desktop_ = nullptr;
    NameMill::Renamer::Mover mover_;
    std::filesystem::path stateFolder_ = NameMill::defaultStateFolder();
    std::vector<NameMill::InterruptedRenaming> interrupted_;
};
