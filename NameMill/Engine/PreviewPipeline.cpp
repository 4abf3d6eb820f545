#include "NameMill/PreviewPipeline.h"

#include <string_view>

#include "NameMill/FileFacts.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Renamer.h"

namespace NameMill {

namespace {

// The location's text without trailing separators, so that its last component is the entry's
// name. Worked on as text because the preview runs this for every item on every keystroke.
std::string_view entryText(std::string_view text) {
    while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
    return text;
}

std::string_view nameIn(std::string_view path) {
    const std::string_view text = entryText(path);
    const std::string_view name = text.substr(text.rfind('/') + 1);
    return name.empty() ? text : name;
}

std::string_view folderIn(std::string_view path) {
    const std::string_view text = entryText(path);
    auto slash = text.rfind('/');
    if (slash == std::string_view::npos) return {};
    while (slash > 0 && text[slash - 1] == '/') --slash;
    return slash == 0 ? text.substr(0, 1) : text.substr(0, slash);
}

void stopIfAsked(const std::atomic<bool>* stop) {
    if (stop && stop->load(std::memory_order_relaxed)) throw PreviewStopped();
}

// The names, the engine's checks and the changed positions. The lists made on the way are freed
// on return, before the disk checks need room of their own.
Preview namesAndChecks(const std::vector<PreviewEntry>& entries, const std::vector<RenameStep>& steps,
                       const std::atomic<bool>* stop) {
    // Names and folders are views into the entries' locations, which outlive the preview's work.
    std::vector<FileFacts> facts;
    facts.reserve(entries.size());
    for (const auto& entry : entries)
        facts.push_back(FileFacts::fromFileName(nameIn(entry.path), entry.isDirectory, folderIn(entry.path),
                                                entry.created, entry.modified, entry.captured));

    stopIfAsked(stop);
    Preview preview;
    preview.newNames = RenameEngine::newNames(facts, steps, &preview.stoppedSteps);
    stopIfAsked(stop);
    // The old names and the folders are taken once the facts are freed, so that they take the
    // facts' memory instead of adding to the peak.
    facts = std::vector<FileFacts>();  // `= {}` would keep the memory
    std::vector<std::string_view> oldNames;
    std::vector<std::string_view> folders;
    oldNames.reserve(entries.size());
    folders.reserve(entries.size());
    for (const auto& entry : entries) {
        oldNames.push_back(nameIn(entry.path));
        folders.push_back(folderIn(entry.path));
    }
    preview.problems = RenameEngine::problems(oldNames, preview.newNames, folders);
    preview.changed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!RenameEngine::sameName(preview.newNames[i], oldNames[i])) preview.changed.push_back(i);
    return preview;
}

}  // namespace

std::string currentName(std::string_view path) {
    return std::string(nameIn(path));
}

std::string folderPath(std::string_view path) {
    return std::string(folderIn(path));
}

Preview computePreview(const std::vector<PreviewEntry>& entries, const std::vector<RenameStep>& steps, bool checkDisk,
                       FolderListings* listings, const std::atomic<bool>* stop) {
    Preview preview = namesAndChecks(entries, steps, stop);
    if (checkDisk) {
        stopIfAsked(stop);
        // The renaming list's sources and names, without building its operations.
        std::vector<std::string_view> sources;
        std::vector<std::string_view> newNames;
        sources.reserve(preview.changed.size());
        newNames.reserve(preview.changed.size());
        for (const std::size_t i : preview.changed) {
            sources.push_back(entryText(entries[i].path));
            newNames.push_back(preview.newNames[i]);
        }
        // A problem found by the checks is never replaced by `exists`.
        for (const std::size_t k : Renamer::occupied(sources, newNames, listings)) {
            auto& problem = preview.problems[preview.changed[k]];
            if (!problem) problem = NameProblem::exists;
        }
    }
    return preview;
}

std::vector<RenameOperation> renamingList(const std::vector<PreviewEntry>& entries, const Preview& preview) {
    std::vector<RenameOperation> operations;
    operations.reserve(preview.changed.size());
    for (const std::size_t i : preview.changed) {
        operations.push_back({std::string(entryText(entries[i].path)), preview.newNames[i]});
    }
    return operations;
}

}  // namespace NameMill
