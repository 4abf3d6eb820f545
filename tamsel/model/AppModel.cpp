#include "model/AppModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "NameMill/KeyedSort.h"
#include "NameMill/NaturalOrder.h"
#include "model/SettingsStore.h"

using NameMill::RenameStep;

namespace {

const std::string backupHintKey = "backupHintSeen";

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

// The rank of each value among `values`, listed in their order: equal values share a rank.
template <typename Value>
std::vector<std::uint32_t> ranksIn(const std::vector<Value>& values, const std::vector<std::size_t>& inOrder) {
    std::vector<std::uint32_t> ranks(values.size());
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < inOrder.size(); ++k) {
        if (k > 0 && !(values[inOrder[k]] == values[inOrder[k - 1]])) ++rank;
        ranks[inOrder[k]] = rank;
    }
    return ranks;
}

// Each row's rank in the column's natural order: text columns by collation key, computed once per
// row, and texts with equal keys by their bytes; dates as they compare, undated rows first.
std::vector<std::uint32_t> columnRanks(SortColumn column, const std::vector<PreviewRow>& rows,
                                       const NameMill::NaturalOrder& order) {
    if (isTextColumn(column)) {
        std::vector<NameMill::Keyed> keyed;
        keyed.reserve(rows.size());
        for (const auto& row : rows) {
            std::string text = columnText(column, row);
            std::string key = order.sortKey(text);
            keyed.emplace_back(std::move(key), std::move(text));
        }
        return ranksIn(keyed, NameMill::positionsInKeyOrder(keyed));
    }
    std::vector<NameMill::Date> dates;
    dates.reserve(rows.size());
    for (const auto& row : rows) dates.push_back(row.modified());
    std::vector<std::size_t> inOrder(rows.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::ranges::sort(inOrder, [&](std::size_t a, std::size_t b) { return dates[a] < dates[b]; });
    return ranksIn(dates, inOrder);
}

// Reorders `order` by rank, keeping the order of equal ranks: one counting pass, so that sorting by
// several columns in turn, the last first, sorts by all of them.
void orderByRanks(std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& ranks, bool descending) {
    const std::uint32_t top = ranks.empty() ? 0 : *std::ranges::max_element(ranks);
    const auto keyOf = [&](std::uint32_t position) { return descending ? top - ranks[position] : ranks[position]; };
    std::vector<std::size_t> next(std::size_t{top} + 2, 0);
    for (const std::uint32_t position : order) ++next[keyOf(position) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<std::uint32_t> sorted(order.size());
    for (const std::uint32_t position : order) sorted[next[keyOf(position)]++] = position;
    order = std::move(sorted);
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
    // Rows of another list than the items cannot give their order.
    if (rows_.size() != list_->items.size()) return;
    // Ranked per column and ordered by the ranks in passes linear in the rows: a comparison sort of
    // a hundred thousand collation keys waits on memory at nearly every comparison.
    const NameMill::NaturalOrder naturalOrder;
    std::vector<std::uint32_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    for (auto key = sortOrder_.rbegin(); key != sortOrder_.rend(); ++key)
        orderByRanks(order, columnRanks(key->column, rows_, naturalOrder), key->direction == SortDirection::descending);
    std::vector<FileItem> sorted;
    sorted.reserve(order.size());
    for (const std::uint32_t position : order) sorted.push_back(rows_[position].item());
    setItems(std::move(sorted));
}
