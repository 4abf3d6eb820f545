#include "model/AppModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

#include "NameMill/NaturalOrder.h"
#include "model/SettingsStore.h"

using NameMill::RenameStep;

namespace {

const std::string backupHintKey = "backupHintSeen";

// A text column's value of a row with its collation key, computed once per sort rather than once
// per comparison: keys compare as plain bytes, far cheaper than collating the texts each time.
struct SortText {
    std::string text;
    std::string key;
};

// A row with the values of the text columns that the sort order uses (indexed by SortColumn).
struct SortFacts {
    const PreviewRow* row;
    std::array<SortText, 3> texts;
};

bool isTextColumn(SortColumn column) {
    return column != SortColumn::modified;
}

std::string columnText(SortColumn column, const PreviewRow& row) {
    switch (column) {
        case SortColumn::oldName:
            return row.oldName();
        case SortColumn::newName:
            return row.newName;
        case SortColumn::folderName:
            return row.folderName();
        case SortColumn::modified:
            break;
    }
    return {};
}

// The natural order: by key, and texts with equal keys by their bytes.
int compareTexts(const SortText& a, const SortText& b) {
    if (const int byKey = a.key.compare(b.key); byKey != 0) return byKey;
    return a.text.compare(b.text);
}

int compareBy(SortColumn column, const SortFacts& a, const SortFacts& b) {
    if (isTextColumn(column)) {
        const auto index = static_cast<std::size_t>(column);
        return compareTexts(a.texts[index], b.texts[index]);
    }
    const auto ordering = a.row->modified() <=> b.row->modified();
    return ordering < 0 ? -1 : ordering > 0 ? 1 : 0;
}

}  // namespace

AppModel& AppModel::shared() {
    // Never destroyed: the model lives as long as the process and writes nothing at exit, and its
    // settings must not outlive the QCoreApplication they were created under.
    static AppModel* const model = new AppModel(*new SettingsStore(), nullptr);
    return *model;
}

AppModel::AppModel(NameMill::PreferencesStore& defaults, DesktopServices* desktop, QObject* parent)
    : QObject(parent), defaults_(defaults), backupNotice_(backupHintKey, defaults), desktop_(desktop) {
    refreshThread_.setMaxThreadCount(1);
    showBackupHint_ = backupNotice_.isPending();
    loadSteps();
    loadPresets();
    // The process waits for background work before it ends; the lookup must not hold it up.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &AppModel::endBackgroundWork);
}

void AppModel::setDesktopServices(DesktopServices* desktop) {
    desktop_ = desktop;
}

void AppModel::setMover(NameMill::Renamer::Mover mover) {
    mover_ = std::move(mover);
}

void AppModel::setItems(std::vector<FileItem> items) {
    setList(makeList(std::move(items)));
}

void AppModel::setList(std::shared_ptr<const ItemList> list) {
    const bool changed = !(list_->items == list->items);
    list_ = std::move(list);
    refresh();
    if (changed) emit itemsChanged();
}

void AppModel::setSteps(std::vector<RenameStep> steps) {
    if (work_) return;
    const bool changed = store(steps_, std::move(steps));
    saveSteps();
    refresh();
    if (changed) emit stepsChanged();
}

void AppModel::updateStep(const RenameStep& step) {
    auto steps = steps_;
    for (auto& candidate : steps)
        if (candidate.id == step.id) candidate = step;
    setSteps(std::move(steps));
}

void AppModel::setRows(std::vector<PreviewRow> rows) {
    const bool changed = !(rows_ == rows);
    std::swap(rows_, rows);
    // A million rows take the main thread tens of milliseconds to free: the refresh thread does it.
    if (rows.size() >= backgroundRefreshFrom_) refreshThread_.start([old = std::move(rows)] {});
    if (changed) emit rowsChanged();
}

void AppModel::setSelection(std::set<NameMill::Uuid> selection) {
    if (store(selection_, std::move(selection))) emit selectionChanged();
}

void AppModel::setSortOrder(std::vector<SortKey> sortOrder) {
    if (store(sortOrder_, std::move(sortOrder))) emit sortOrderChanged();
}

void AppModel::setPresets(std::vector<Preset> presets) {
    const bool changed = store(presets_, std::move(presets));
    savePresets();
    if (changed) emit presetsChanged();
}

void AppModel::setLastResult(std::optional<Completed> result) {
    if (store(lastResult_, std::move(result))) emit lastResultChanged();
}

void AppModel::setErrorMessage(std::optional<QString> message) {
    if (store(errorMessage_, std::move(message))) emit errorMessageChanged();
}

void AppModel::setPendingFolders(std::vector<std::filesystem::path> folders) {
    if (store(pendingFolders_, std::move(folders))) emit pendingFoldersChanged();
}

void AppModel::setLoadingCaptureDates(bool loading) {
    if (store(loadingCaptureDates_, loading)) emit loadingCaptureDatesChanged();
}

void AppModel::setShowBackupHint(bool show) {
    if (store(showBackupHint_, show)) emit showBackupHintChanged();
}

void AppModel::sort() {
    if (work_) return;
    if (sortOrder_.empty()) return;
    // The order is taken from the rows, which must be those of the list.
    waitForRefresh();
    const NameMill::NaturalOrder order;
    std::vector<SortFacts> facts;
    facts.reserve(rows_.size());
    for (const auto& row : rows_) {
        SortFacts& fact = facts.emplace_back(SortFacts{&row, {}});
        for (const auto& key : sortOrder_) {
            if (!isTextColumn(key.column)) continue;
            SortText& text = fact.texts[static_cast<std::size_t>(key.column)];
            text.text = columnText(key.column, row);
            text.key = order.sortKey(text.text);
        }
    }

    std::ranges::stable_sort(facts, [&](const SortFacts& a, const SortFacts& b) {
        for (const auto& key : sortOrder_) {
            const int comparison = compareBy(key.column, a, b);
            if (comparison != 0) return key.direction == SortDirection::ascending ? comparison < 0 : comparison > 0;
        }
        return false;
    });

    std::map<NameMill::Uuid, const FileItem*> byId;
    for (const auto& item : list_->items) byId.emplace(item.id, &item);
    std::vector<FileItem> sorted;
    sorted.reserve(facts.size());
    for (const auto& fact : facts)
        if (const auto found = byId.find(fact.row->id()); found != byId.end()) sorted.push_back(*found->second);
    setItems(std::move(sorted));
}
