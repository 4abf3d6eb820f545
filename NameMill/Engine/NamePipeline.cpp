#include <memory>
#include <optional>
#include <string_view>

#include "CleanUp.h"
#include "DateRenderer.h"
#include "FolderGroups.h"
#include "NameGrowth.h"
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

    bool changesExtension() const { return step_.type == StepType::fileExtension; }

    void changeExtension(std::string& ext) const { ext = TextSteps::changeExtension(ext, step_, newExtension_); }

    // Writes one file's new stem to `out`. False when the step's expression has given up: then the
    // step must not change any name.
    bool changeStem(const std::string& stem, const FileFacts& file, std::int64_t position, std::string& out) {
        switch (step_.type) {
            case StepType::replace:
                return replace_->apply(stem, out);
            case StepType::insert:
                TextSteps::insert(step_.text, stem, step_, breaks_, out);
                return true;
            case StepType::remove:
                TextSteps::remove(stem, step_, breaks_, out);
                return true;
            case StepType::number:
                scratch_.clear();
                appendPadded(numberAt(position, step_), step_.digits, scratch_);
                placed(stem, scratch_, step_, out);
                return true;
            case StepType::date:
                dated(stem, file, out);
                return true;
            case StepType::pattern:
                fillPattern(step_.pattern, placeholders_, stem, file, step_, position, *dates_, scratch_, out);
                return true;
            case StepType::changeCase:
                TextSteps::changeCase(stem, step_.caseStyle, breaks_, out);
                return true;
            case StepType::clean:
                TextSteps::clean(stem, step_, out);
                return true;
            case StepType::fileExtension:
                out = stem;
                return true;
        }
        __builtin_unreachable();
    }

private:
    void dated(const std::string& stem, const FileFacts& file, std::string& out) {
        const OptionalDate date = chosenDate(file, step_.dateSource);
        if (date) dates_->render(*date, scratch_);
        if (!date || scratch_.empty())
            out = stem;
        else
            placed(stem, scratch_, step_, out);
    }

    const RenameStep& step_;
    Unicode::TextBreaks& breaks_;
    std::unique_ptr<CompiledReplace> replace_;
    std::unique_ptr<DateRenderer> dates_;
    std::vector<PlaceholderMatch> placeholders_;
    std::string newExtension_;
    std::string scratch_;
};

// Whether the step's result depends on the file's position in the list.
bool countsFiles(StepType type) {
    switch (type) {
        case StepType::number:
        case StepType::pattern:
            return true;
        case StepType::replace:
        case StepType::insert:
        case StepType::remove:
        case StepType::date:
        case StepType::changeCase:
        case StepType::clean:
        case StepType::fileExtension:
            return false;
    }
    __builtin_unreachable();
}

FolderGroups fileFolderGroups(const std::vector<FileFacts>& files) {
    std::vector<std::string_view> folders;
    folders.reserve(files.size());
    for (const FileFacts& file : files) folders.push_back(file.folder);
    return groupFolders(folders);
}

std::string joined(std::string stem, const std::string& ext) {
    if (!ext.empty()) stem.append(".").append(ext);
    if (!Unicode::isAscii(stem)) return Unicode::nfc(stem);
    return stem;  // moved, where a conditional expression would copy it
}

// The names of one call while the steps run. Until a step has written them, every file's stem
// and extension are read from its facts. New stems go to a second set of buffers, so that a step
// that gives up can be dropped whole; the two sets swap roles from step to step and keep their
// memory. Buffers grow only as the names do: most names fit in a string's own bytes, and a long
// list holds as few copies of its names as the steps need. A name that is not UTF-8 is never
// touched: no step could rewrite it faithfully. A stem that grows past the growth limit is cut
// short and left alone by the later steps: its name is too long whatever they would do.
class WorkingNames {
public:
    explicit WorkingNames(const std::vector<FileFacts>& files)
        : files_(files), valid_(files.size()), overgrown_(files.size()) {
        for (std::size_t i = 0; i < files.size(); ++i)
            valid_[i] = isValidUtf8(files[i].stem) && isValidUtf8(files[i].ext);
    }

    // False when the step gave up and changed no name.
    bool apply(const RenameStep& step) {
        PreparedStep prepared(step, breaks_);
        if (prepared.changesExtension()) {
            if (exts_.empty()) {
                exts_.reserve(files_.size());
                for (const FileFacts& file : files_) exts_.push_back(file.ext);
            }
            for (std::size_t i = 0; i < files_.size(); ++i)
                if (changes(i)) prepared.changeExtension(exts_[i]);
            return true;
        }
        newStems_.resize(files_.size());
        const std::vector<std::int64_t> positions = positionsFor(step);
        std::vector<std::size_t> overgrown;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (!changes(i)) continue;
            const std::int64_t position = positions.empty() ? 0 : positions[i];
            if (!prepared.changeStem(stem(i), files_[i], position, newStems_[i])) return false;
            if (isOvergrown(newStems_[i])) {
                cutOvergrown(newStems_[i]);
                overgrown.push_back(i);
            }
        }
        if (stemsWritten_) {
            // The stems this step left alone stay where they are through the swap below.
            for (std::size_t i = 0; i < files_.size(); ++i)
                if (!changes(i)) stems_[i].swap(newStems_[i]);
            // An overgrown stem's step input is never needed again.
            for (const std::size_t i : overgrown) std::string().swap(stems_[i]);
        }
        for (const std::size_t i : overgrown) overgrown_[i] = true;
        stems_.swap(newStems_);
        stemsWritten_ = true;
        return true;
    }

    // The complete names, built in the stems' own buffers.
    std::vector<std::string> names() && {
        newStems_ = std::vector<std::string>();  // `= {}` would keep the memory
        stems_.resize(files_.size());
        for (std::size_t i = 0; i < files_.size(); ++i)
            stems_[i] = valid_[i] ? joined(stemsWritten_ ? std::move(stems_[i]) : files_[i].stem, ext(i))
                                  : files_[i].fileName();
        return std::move(stems_);
    }

private:
    bool changes(std::size_t i) const { return valid_[i] && !overgrown_[i]; }
    const std::string& stem(std::size_t i) const { return stemsWritten_ ? stems_[i] : files_[i].stem; }
    const std::string& ext(std::size_t i) const { return exts_.empty() ? files_[i].ext : exts_[i]; }

    // Each file's 0-based position among the files before it with the same counting key: all
    // files, or with perFolder those of canonically equivalent folders. None for a step that does
    // not count: a million positions are memory touched for nothing.
    std::vector<std::int64_t> positionsFor(const RenameStep& step) {
        if (!countsFiles(step.type)) return {};
        if (step.perFolder && !folderGroups_) folderGroups_ = fileFolderGroups(files_);
        std::vector<std::int64_t> counters(step.perFolder ? folderGroups_->count : 1, 0);
        std::vector<std::int64_t> positions(files_.size());
        for (std::size_t i = 0; i < files_.size(); ++i)
            positions[i] = counters[step.perFolder ? folderGroups_->ofItem[i] : 0]++;
        return positions;
    }

    const std::vector<FileFacts>& files_;
    std::vector<std::string> stems_, exts_, newStems_;
    bool stemsWritten_ = false;
    std::vector<bool> valid_, overgrown_;
    std::optional<FolderGroups> folderGroups_;
    Unicode::TextBreaks breaks_;
};

}  // namespace

std::vector<std::string> RenameEngine::newNames(const std::vector<FileFacts>& files,
                                                const std::vector<RenameStep>& steps, std::vector<Uuid>* stoppedSteps) {
    WorkingNames working(files);
    for (const RenameStep& step : steps)
        if (step.enabled && !working.apply(step) && stoppedSteps) stoppedSteps->push_back(step.id);
    return std::move(working).names();
}

}  // namespace NameMill
