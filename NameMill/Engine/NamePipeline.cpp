#include <memory>
#include <optional>
#include <string_view>

#include "DateRenderer.h"
#include "FolderGroups.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Utf8.h"
#include "Numbering.h"
#include "PatternFill.h"
#include "Replace.h"
#include "TextSteps.h"
#include "UnicodeText.h"

namespace NameMill {

namespace {

// One enabled step made ready for every file of one call: its expression compiled, its date
// formatter built, its placeholders found, once.
class PreparedStep {
public:
    PreparedStep(const RenameStep& step, Unicode::TextBreaks& breaks) : step_(step), breaks_(breaks) {
        switch (step.type) {
            case StepType::replace:
                replace_ = std::make_unique<CompiledReplace>(step);
                break;
            case StepType::date:
                dates_ = std::make_unique<DateRenderer>(step.dateFormat);
                break;
            case StepType::pattern:
                placeholders_ = placeholderMatches(step.pattern);
                dates_ = std::make_unique<DateRenderer>(step.dateFormat);
                break;
            case StepType::fileExtension:
                newExtension_ = TextSteps::strippedExtension(step.newExtension);
                break;
            case StepType::insert:
            case StepType::remove:
            case StepType::number:
            case StepType::changeCase:
            case StepType::clean:
                break;
        }
    }

    // Changes one file's stem (into `newStem`) or extension (in place). False when the step's
    // expression has given up: then the step must not change any name.
    bool apply(const std::string& stem, std::string& ext, const FileFacts& file, std::int64_t position,
               std::string& newStem) {
        switch (step_.type) {
            case StepType::replace:
                return replace_->apply(stem, newStem);
            case StepType::insert:
                newStem = TextSteps::insert(step_.text, stem, step_, breaks_);
                return true;
            case StepType::remove:
                newStem = TextSteps::remove(stem, step_, breaks_);
                return true;
            case StepType::number:
                newStem = placed(stem, RenameEngine::padded(numberAt(position, step_), step_.digits), step_);
                return true;
            case StepType::date:
                newStem = dated(stem, file);
                return true;
            case StepType::pattern:
                newStem = fillPattern(step_.pattern, placeholders_, stem, file, step_, position, *dates_);
                return true;
            case StepType::changeCase:
                newStem = TextSteps::changeCase(stem, step_.caseStyle, breaks_);
                return true;
            case StepType::clean:
                newStem = TextSteps::clean(stem, step_);
                return true;
            case StepType::fileExtension:
                newStem = stem;
                ext = TextSteps::changeExtension(ext, step_, newExtension_);
                return true;
        }
        __builtin_unreachable();
    }

private:
    std::string dated(const std::string& stem, const FileFacts& file) {
        const OptionalDate date = chosenDate(file, step_.dateSource);
        if (!date) return stem;
        const std::string text = dates_->render(*date);
        return text.empty() ? stem : placed(stem, text, step_);
    }

    const RenameStep& step_;
    Unicode::TextBreaks& breaks_;
    std::unique_ptr<CompiledReplace> replace_;
    std::unique_ptr<DateRenderer> dates_;
    std::vector<PlaceholderMatch> placeholders_;
    std::string newExtension_;
};

FolderGroups fileFolderGroups(const std::vector<FileFacts>& files) {
    std::vector<std::string_view> folders;
    folders.reserve(files.size());
    for (const FileFacts& file : files) folders.push_back(file.folder);
    return groupFolders(folders);
}

std::string joined(std::string stem, const std::string& ext) {
    if (!ext.empty()) stem.append(".").append(ext);
    return Unicode::isAscii(stem) ? stem : Unicode::nfc(stem);
}

}  // namespace

std::vector<std::string> RenameEngine::newNames(const std::vector<FileFacts>& files,
                                                const std::vector<RenameStep>& steps) {
    const std::size_t count = files.size();
    std::vector<std::string> stems(count), exts(count), newStems(count);
    // A name that is not UTF-8 passes through untouched: no step could rewrite it faithfully.
    std::vector<bool> valid(count);
    for (std::size_t i = 0; i < count; ++i) {
        valid[i] = isValidUtf8(files[i].stem) && isValidUtf8(files[i].ext);
        if (!valid[i]) continue;
        stems[i] = files[i].stem;
        exts[i] = files[i].ext;
    }
    std::optional<FolderGroups> groups;
    Unicode::TextBreaks breaks;
    for (const RenameStep& step : steps) {
        if (!step.enabled) continue;
        if (step.perFolder && !groups) groups = fileFolderGroups(files);
        std::vector<std::int64_t> counters(step.perFolder ? groups->count : 1, 0);
        PreparedStep prepared(step, breaks);
        bool gaveUp = false;
        for (std::size_t i = 0; i < count && !gaveUp; ++i) {
            const std::int64_t position = counters[step.perFolder ? groups->ofItem[i] : 0]++;
            if (valid[i]) gaveUp = !prepared.apply(stems[i], exts[i], files[i], position, newStems[i]);
        }
        if (!gaveUp) stems.swap(newStems);
    }
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(valid[i] ? joined(std::move(stems[i]), exts[i]) : files[i].fileName());
    return names;
}

}  // namespace NameMill
