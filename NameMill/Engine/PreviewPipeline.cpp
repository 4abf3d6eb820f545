#include "NameMill/PreviewPipeline.h"

#include <string_view>

#include "NameMill/FileFacts.h"
#include "NameMill/RenameEngine.h"
#include "../Renamer/Occupied.h"

namespace NameMill {

namespace {

// The location's text without trailing separators, so that its last component is the entry's
// name. Worked on as text because the preview runs this for every item on every keystroke.
std::string_view entryText(const std::filesystem::path& url) {
    std::string_view text = url.native();
    while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string currentName(const std::filesystem::path& url) {
    const std::string_view text = entryText(url);
    const std::string_view name = text.substr(text.rfind('/') + 1);
    return std::string(name.empty() ? text : name);
}

std::string folderPath(const std::filesystem::path& url) {
    const std::string_view text = entryText(url);
    auto slash = text.rfind('/');
    if (slash == std::string_view::npos) return {};
    while (slash > 0 && text[slash - 1] == '/') --slash;
    return std::string(slash == 0 ? text.substr(0, 1) : text.substr(0, slash));
}

Preview computePreview(const std::vector<PreviewEntry>& entries, const std::vector<RenameStep>& steps, bool checkDisk) {
    std::vector<FileFacts> facts;
    std::vector<std::string> oldNames;
    std::vector<std::string> folders;
    facts.reserve(entries.size());
    oldNames.reserve(entries.size());
    folders.reserve(entries.size());
    for (const auto& entry : entries) {
        oldNames.push_back(currentName(entry.url));
        folders.push_back(folderPath(entry.url));
        facts.push_back(FileFacts::fromFileName(oldNames.back(), entry.isDirectory, folders.back(), entry.created,
                                                entry.modified, entry.captured));
    }

    Preview preview;
    preview.newNames = RenameEngine::newNames(facts, steps);
    preview.problems = RenameEngine::problems(oldNames, preview.newNames, folders);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!RenameEngine::sameName(preview.newNames[i], oldNames[i])) preview.changed.push_back(i);

    if (checkDisk) {
        // The renaming list's sources and names, without building its operations.
        std::vector<std::string_view> sources;
        std::vector<std::string_view> newNames;
        sources.reserve(preview.changed.size());
        newNames.reserve(preview.changed.size());
        for (const std::size_t i : preview.changed) {
            sources.push_back(entryText(entries[i].url));
            newNames.push_back(preview.newNames[i]);
        }
        // A problem found by the checks is never replaced by `exists`.
        for (const std::size_t k : Renamer::occupied(sources, newNames)) {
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
        const auto& url = entries[i].url;
        const std::string_view text = entryText(url);
        operations.push_back(
            {text.size() == url.native().size() ? url : std::filesystem::path(text), preview.newNames[i]});
    }
    return operations;
}

}  // namespace NameMill
