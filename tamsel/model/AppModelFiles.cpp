// Adding and arranging files: the list operations of AppModel.
#include <algorithm>
#include <unordered_set>

#include "NameMill/DiskFacts.h"
#include "NameMill/ListMoves.h"
#include "NameMill/StandardPath.h"
#include "model/AppModel.h"
#include "model/ModelTexts.h"

namespace fs = std::filesystem;
using NameMill::Uuid;

namespace {

// The UUID after `prefix` in a drag payload, or none.
std::optional<Uuid> payloadId(const ListDrop& drop, std::string_view prefix) {
    if (!drop.text || !drop.text->starts_with(prefix)) return std::nullopt;
    return Uuid::parse(std::string_view(*drop.text).substr(prefix.size()));
}

}  // namespace

void AppModel::chooseFiles() {
    if (!desktop_) return;
    const auto urls = desktop_->openPanel(ModelTexts::addPrompt(), ModelTexts::addMessage());
    if (!urls.empty()) add(urls);
}

void AppModel::add(const std::vector<fs::path>& urls, std::optional<std::ptrdiff_t> index) {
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
    const auto folders = pendingFolders_;
    setPendingFolders({});
    append(NameMill::expandFolders(folders, choice));
}

void AppModel::append(const std::vector<fs::path>& urls, std::optional<std::ptrdiff_t> index) {
    // Items hold standard paths, so equal paths are one entry.
    std::unordered_set<std::string> known;
    known.reserve(list_->items.size() + urls.size());
    for (const auto& item : list_->items) known.insert(item.url.native());

    NameMill::StandardPaths standardPaths;
    std::vector<FileItem> fresh;
    for (const auto& url : urls) {
        std::string location = standardPaths(url.native());
        if (known.contains(location)) continue;
        // The facts double as the existence test; stat() decides only for entries statx cannot read.
        const auto facts = NameMill::readDiskFacts(location);
        if (!facts && !NameMill::entryExists(location)) continue;
        known.insert(location);
        fresh.emplace_back(fs::path(std::move(location)), facts);
    }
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
    auto items = list_->items;
    std::erase_if(items, [&](const FileItem& item) { return selection_.contains(item.id); });
    setItems(std::move(items));
    setSelection({});
}

void AppModel::clearList() {
    setItems({});
    setSelection({});
}

void AppModel::moveSelection(int by) {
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
