#include "PreviewReport.h"

#include <algorithm>

#include "CliText.h"
#include "OutputText.h"

using NameMill::Preview;
using NameMill::PreviewEntry;

namespace PreviewReport {

namespace {

std::vector<bool> changedFlags(const Preview& preview) {
    std::vector<bool> changed(preview.newNames.size());
    for (const auto position : preview.changed) changed[position] = true;
    return changed;
}

}  // namespace

std::size_t problemCount(const Preview& preview) {
    return static_cast<std::size_t>(std::count_if(preview.problems.begin(), preview.problems.end(),
                                                  [](const auto& problem) { return problem.has_value(); }));
}

std::string text(const std::vector<PreviewEntry>& entries, const Preview& preview, bool onlyProblems) {
    const CliText::ProblemTexts problemTexts;
    std::string out;
    out.reserve(entries.size() * 64);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& problem = preview.problems[i];
        if (onlyProblems && !problem) continue;
        OutputText::appendShown(out, NameMill::currentName(entries[i].url));
        out += " → ";
        OutputText::appendShown(out, preview.newNames[i]);
        if (problem) {
            out += "  ⚠ ";
            out += problemTexts[*problem];
        }
        out += '\n';
    }
    out += CliText::statusLine(entries.size(), preview.changed.size(), problemCount(preview));
    out += '\n';
    return out;
}

std::string json(const std::vector<PreviewEntry>& entries, const Preview& preview) {
    const auto changed = changedFlags(preview);
    std::string out;
    out.reserve(entries.size() * 128 + 64);
    out += "{\"items\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        out += "\n{\"path\":";
        OutputText::appendJsonString(out, entries[i].url.native());
        out += ",\"oldName\":";
        OutputText::appendJsonString(out, NameMill::currentName(entries[i].url));
        out += ",\"newName\":";
        OutputText::appendJsonString(out, preview.newNames[i]);
        out += changed[i] ? ",\"changed\":true,\"problem\":" : ",\"changed\":false,\"problem\":";
        if (const auto& problem = preview.problems[i]) {
            out += '"';
            out += NameMill::toString(*problem);
            out += '"';
        } else {
            out += "null";
        }
        out += '}';
    }
    out += "\n],\"itemCount\":" + std::to_string(entries.size());
    out += ",\"changedCount\":" + std::to_string(preview.changed.size());
    out += ",\"problemCount\":" + std::to_string(problemCount(preview)) + "}\n";
    return out;
}

}  // namespace PreviewReport
