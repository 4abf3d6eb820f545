/*
 * Writes a computed preview as text lines or as one JSON object and decides whether it stands in
 * the way of a renaming. Entries, new names and problems are parallel lists joined by their index,
 * so the entries must be the ones the preview was computed from, in the same order. Both writers
 * gather their output in an OutputText::Buffer, whose destructor writes out what is left.
 */
#include "PreviewReport.h"

#include <algorithm>
#include <string_view>

#include "CliText.h"
#include "OutputText.h"
#include "shared/ModelTexts.h"

using NameMill::Preview;
using NameMill::PreviewEntry;

namespace PreviewReport {

namespace {

// The items' paths are standardised, so the current name is what follows the last separator: the
// same as NameMill::currentName, without a copy per item.
std::string_view currentName(const PreviewEntry& entry) {
    // The result points into entry.path and is valid only as long as that string is. In "/a/b.txt"
    // the last separator is at 2, so the name starts at 3; without a separator npos + 1 wraps to 0
    // and the whole path is the name.
    const std::string_view path = entry.path;
    return path.substr(path.rfind('/') + 1);
}

std::vector<bool> changedFlags(const Preview& preview) {
    // preview.changed lists positions, which would need a search per item. Positions 0 and 2 of
    // three names become true, false, true, and writeJson() looks them up by index.
    std::vector<bool> changed(preview.newNames.size());
    for (const auto position : preview.changed) changed[position] = true;
    return changed;
}

// The search texts of the steps that gave up, in step order.
std::vector<std::string_view> stoppedExpressions(const Preview& preview,
                                                 const std::vector<NameMill::RenameStep>& steps) {
    // The views point into the `find` texts of the steps, so the steps must outlive the result.
    // Walking the steps instead of preview.stoppedSteps is what gives step order.
    std::vector<std::string_view> expressions;
    for (const auto& step : steps)
        if (std::find(preview.stoppedSteps.begin(), preview.stoppedSteps.end(), step.id) != preview.stoppedSteps.end())
            expressions.push_back(step.find);
    return expressions;
}

}  // namespace

void writeStoppedSteps(std::ostream& err, const Preview& preview, const std::vector<NameMill::RenameStep>& steps) {
    const std::string text = ModelTexts::expressionStopped();
    for (const auto expression : stoppedExpressions(preview, steps))
        err << "tamsel-cli: " << CliText::inQuotes(expression) << ": " << text << '\n';
}

bool blocksRenaming(const Preview& preview) {
    // A step that gave up blocks the renaming even when no item has a problem of its own.
    return problemCount(preview) > 0 || !preview.stoppedSteps.empty();
}

std::size_t problemCount(const Preview& preview) {
    return static_cast<std::size_t>(std::count_if(preview.problems.begin(), preview.problems.end(),
                                                  [](const auto& problem) { return problem.has_value(); }));
}

void writeText(std::ostream& out, const std::vector<PreviewEntry>& entries, const Preview& preview, bool onlyProblems) {
    const CliText::ProblemTexts problemTexts;
    OutputText::Buffer buffer(out);
    // This is the buffer's own string, which itemDone() empties whenever it writes it out, so no
    // code here may count on earlier text still being in it.
    std::string& text = buffer.text();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& problem = preview.problems[i];
        if (onlyProblems && !problem) continue;
        OutputText::appendShown(text, currentName(entries[i]));
        text += " → ";
        OutputText::appendShown(text, preview.newNames[i]);
        if (problem) {
            text += "  ⚠ ";
            text += problemTexts[*problem];
        }
        text += '\n';
        buffer.itemDone();
    }
    // Appended to the buffer and not written to `out`, where it would overtake lines still
    // waiting. It counts all entries, also those that `onlyProblems` left out.
    text += CliText::statusLine(entries.size(), preview.changed.size(), problemCount(preview));
    text += '\n';
}

void writeJson(std::ostream& out, const std::vector<PreviewEntry>& entries, const Preview& preview,
               const std::vector<NameMill::RenameStep>& steps) {
    const auto changed = changedFlags(preview);
    OutputText::Buffer buffer(out);
    std::string& text = buffer.text();
    text += "{\"items\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += i == 0 ? "\n{\"path\":" : ",\n{\"path\":";
        OutputText::appendJsonString(text, entries[i].path);
        text += ",\"oldName\":";
        OutputText::appendJsonString(text, currentName(entries[i]));
        text += ",\"newName\":";
        OutputText::appendJsonString(text, preview.newNames[i]);
        text += changed[i] ? ",\"changed\":true,\"problem\":" : ",\"changed\":false,\"problem\":";
        if (const auto& problem = preview.problems[i]) {
            text += '"';
            text += NameMill::toString(*problem);
            text += '"';
        } else {
            text += "null";
        }
        text += '}';
        buffer.itemDone();
    }
    // With no entries the array is a bracket, a line break and a bracket, which is still valid
    // JSON.
    text += "\n],\"itemCount\":" + std::to_string(entries.size());
    text += ",\"changedCount\":" + std::to_string(preview.changed.size());
    text += ",\"problemCount\":" + std::to_string(problemCount(preview));
    const auto stopped = stoppedExpressions(preview, steps);
    if (!stopped.empty()) {
        text += ",\"stoppedExpressions\":[";
        for (std::size_t k = 0; k < stopped.size(); ++k) {
            if (k > 0) text += ',';
            OutputText::appendJsonString(text, stopped[k]);
        }
        text += ']';
    }
    text += "}\n";
}

}  // namespace PreviewReport
