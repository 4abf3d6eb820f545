#include "NameMill/PreviewPipeline.h"

#include "NameMill/FileFacts.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Renamer.h"

namespace NameMill {

namespace {

// The location without trailing separators, so that its last component is the entry's name.
std::filesystem::path entryPath(const std::filesystem::path& url) {
    std::string text = url.native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string currentName(const std::filesystem::path& url) {
    const std::filesystem::path entry = entryPath(url);
    return entry.has_filename() ? entry.filename().string() : entry.string();
}

std::string folderPath(const std::filesystem::path& url) {
    return entryPath(url).parent_path().string();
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
        // A problem found by the checks is never replaced by `exists`.
        for (const std::size_t k : Renamer::occupied(renamingList(entries, preview))) {
            auto& problem = preview.problems[preview.changed[k]];
            if (!problem) problem = NameProblem::exists;
        }
    }
    return preview;
}

std::vector<RenameOperation> renamingList(const std::vector<PreviewEntry>& entries, const Preview& preview) {
    std::vector<RenameOperation> operations;
    operations.reserve(preview.changed.size());
    for (const std::size_t i : preview.changed) operations.push_back({entryPath(entries[i].url), preview.newNames[i]});
    return operations;
}

}  // namespace NameMill
