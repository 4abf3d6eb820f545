// Adding and arranging files: the list operations of AppModel.
#include <algorithm>

#include "NameMill/DiskFacts.h"
#include "NameMill/ListMoves.h"
#include "NameMill/StandardPath.h"
#include "NameMill/TextSet.h"
#include "model/AppModel.h"
#include "shared/ModelTexts.h"

namespace fs = std::filesystem;
using NameMill::Uuid;

namespace {

// Appends to `items` a new item for each entry among `locations` that exists and is neither in
// `listed` nor in `items` yet; false when `progress` asks to stop before the end. `standard(location)`
// gives the standard path the item holds, so equal paths are one entry; it may take the text.
template <typename Locations, typename Standard>
bool appendFresh(Locations& locations, const std::vector<FileItem>& listed, std::vector<FileItem>& items,
                 NameMill::MoveProgress* progress, Standard standard) {
    // Room for all up front: the known paths point into the items' texts, which must not move.
    items.reserve(items.size() + locations.size());
    NameMill::TextSet known(listed.size() + items.size() + locations.size());
    for (const auto& item : listed) known.insert(item.url);
    for (const auto& item : items) known.insert(item.url);
    for (auto& location : locations) {
        if (progress && progress->stopRequested) return false;
        if (progress) ++progress->done;
        std::string path = standard(location);
        // The facts double as the existence test; a symbolic link whose target is missing has none
        // and is still an entry, as when a folder lists it. A path given twice is read twice, which
        // spares every other path a second lookup in the set.
        const auto facts = NameMill::readDiskFacts(path);
        if (!facts && !NameMill::namesEntry(path)) continue;
        if (!known.insert(items.emplace_back(std::move(path), facts).url)) items.pop_back();
    }
    return true;
}

// The UUID after `prefix` in a drag payload, or none.
std::optional<Uuid> payloadId(const ListDrop& drop, std::string_view prefix) {
    if (!drop.text || !drop.text->starts_with(prefix)) return std::nullopt;
    return Uuid::parse(std::string_view(*drop.text).substr(prefix.size()));
}

}  // namespace

void AppModel::chooseFiles() {
    if (work_) return;
    if (!desktop_) return;
    const auto urls = desktop_->openPanel(QString::fromStdString(ModelTexts::addPrompt()),
                                          QString::fromStdString(ModelTexts::addMessage()));
    if (!urls.empty()) add(urls);
}

void AppModel::add(const std::vector<fs::path>& urls, std::optional<std::ptrdiff_t> index) {
    if (work_) return;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    NameMill::StandardPaths standardPaths;
    for (const auto& url : urls) {
        if (!url.is_absolute()) continue;
        fs::path location = standardPaths(url.native());
        const auto facts = NameMill::readDiskFacts(location);
        (facts && facts->isDirectory ? folders : files).push_back(std::move(location));
    }
    append(files, index);
    if (!folders.empty()) setPendingFolders(std::move(folders));
}

void AppModel::addFolders(NameMill::FolderChoice choice) {
    if (work_) return;
    auto folders = pendingFolders_;
    setPendingFolders({});
    if (choice == NameMill::FolderChoice::folderItself) {
        append(folders);
        return;
    }
    // Listing and reading the entries of a large folder takes long: off the main thread.
    startWork(
        WorkKind::adding,
        [this, list = list_, folders = std::move(folders), choice](NameMill::MoveProgress& progress) -> WorkFinish {
            // The grown list is built here: the main thread only takes it over.
            auto items = list->items;
            {
                auto locations = NameMill::expandFolders(folders, choice);
                progress.total = locations.size();
                // The folders hold standard paths, so do the entries listed in them: taken as they are.
                const auto listed = [](std::string& location) { return std::move(location); };
                if (!appendFresh(locations, {}, items, &progress, listed)) return [] {};
            }
            const auto added = items.size() - list->items.size();
            if (added == 0) return [] {};
            return [this, &progress, list, grown = makeList(std::move(items)), added] {
                // A stop asked for after the last entry was read still leaves the list as it was.
                if (progress.stopRequested) return;
                if (list_ == list) {
                    setLastResult(std::nullopt);
                    setList(grown);
                    return;
                }
                // Capture dates came in meanwhile: the new items go into the list as it is now.
                insertItems({grown->items.end() - static_cast<std::ptrdiff_t>(added), grown->items.end()},
                            std::nullopt);
            };
        });
}

void AppModel::append(const std::vector<fs::path>& urls, std::optional<std::ptrdiff_t> index) {
    if (work_) return;
    std::vector<FileItem> fresh;
    NameMill::StandardPaths standardPaths;
    appendFresh(urls, list_->items, fresh, nullptr, [&](const fs::path& url) { return standardPaths(url.native()); });
    insertItems(std::move(fresh), index);
}

void AppModel::insertItems(std::vector<FileItem> fresh, std::optional<std::ptrdiff_t> index) {
    if (fresh.empty()) return;
    setLastResult(std::nullopt);
    auto items = list_->items;
    if (!index || *index < 0 || *index >= static_cast<std::ptrdiff_t>(items.size())) {
        items.insert(items.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    } else {
        setSortOrder({});
        items.insert(items.begin() + *index, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
    }
    setItems(std::move(items));
}

void AppModel::removeSelected() {
    if (work_) return;
    auto items = list_->items;
    std::erase_if(items, [&](const FileItem& item) { return selection_.contains(item.id); });
    setItems(std::move(items));
    setSelection({});
}

void AppModel::clearList() {
    if (work_) return;
    setItems({});
    setSelection({});
}

void AppModel::moveSelection(int by) {
    if (work_) return;
    auto items = list_->items;
    std::vector<std::ptrdiff_t> positions;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (selection_.contains(items[i].id)) positions.push_back(static_cast<std::ptrdiff_t>(i));
    if (positions.empty()) return;
    // Leading items move first, so a selected block never swaps with itself.
    if (by >= 0) std::ranges::reverse(positions);

    const auto count = static_cast<std::ptrdiff_t>(items.size());
    for (const auto i : positions) {
        const auto j = i + by;
        if (j < 0 || j >= count || selection_.contains(items[static_cast<std::size_t>(j)].id)) continue;
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
    setSortOrder({});
    setItems(std::move(items));
}

bool AppModel::handleDrop(const std::vector<ListDrop>& drops, std::optional<std::ptrdiff_t> row,
                          std::optional<Uuid> step) {
    if (work_) return false;
    for (const auto& drop : drops) {
        const auto dragged = payloadId(drop, "step:");
        if (!dragged) continue;
        if (!step) return false;
        const auto position = [&](const Uuid& id) {
            return std::ranges::find(steps_, id, &NameMill::RenameStep::id) - steps_.begin();
        };
        const auto from = position(*dragged);
        const auto to = position(*step);
        const auto count = static_cast<std::ptrdiff_t>(steps_.size());
        if (from == count || to == count || from == to) return false;
        auto steps = steps_;
        NameMill::moveElement(steps, from, to);
        setSteps(std::move(steps));
        return true;
    }

    std::set<Uuid> draggedRows;
    for (const auto& drop : drops)
        if (const auto id = payloadId(drop, "item:")) draggedRows.insert(*id);
    if (!draggedRows.empty()) {
        if (!row) return false;
        const bool selectionDragged =
            std::ranges::any_of(draggedRows, [&](const Uuid& id) { return selection_.contains(id); });
        const auto& moving = selectionDragged ? selection_ : draggedRows;
        auto items = list_->items;
        NameMill::moveElements(items, *row, [&](const FileItem& item) { return moving.contains(item.id); });
        setSortOrder({});
        setItems(std::move(items));
        return true;
    }

    std::vector<fs::path> urls;
    for (const auto& drop : drops)
        if (drop.url && drop.url->is_absolute()) urls.push_back(*drop.url);
    if (urls.empty()) return false;
    add(urls, row);
    return true;
}
