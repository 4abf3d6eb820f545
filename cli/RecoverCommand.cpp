/*
 * Runs the recovery of the journals in the state folder, then writes its reports as text or JSON.
 * The JSON's "complete" and the exit code come from the same check of those reports, so they
 * agree.
 */
#include <algorithm>
#include <ostream>

#include "Commands.h"
#include "ExitCode.h"
#include "NameMill/Recovery.h"
#include "OutputText.h"
#include "ProgressLine.h"
#include "shared/RecoveryTexts.h"

namespace {

const char* actionName(NameMill::JournalAction action) {
    switch (action) {
        case NameMill::JournalAction::rename:
            return "rename";
        case NameMill::JournalAction::undo:
            return "undo";
    }
    return "rename";
}

void appendPaths(std::string& out, const std::vector<std::filesystem::path>& paths) {
    out += '[';
    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (k > 0) out += ',';
        OutputText::appendJsonString(out, paths[k].native());
    }
    out += ']';
}

std::string reportJson(const std::vector<NameMill::RecoveryReport>& reports, bool complete) {
    std::string out = "{\"recovered\":[";
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const auto& report = reports[k];
        // The separator precedes each report but the first, so two reports stand on a line each
        // without a trailing comma, and none gives "[]".
        out += k == 0 ? "\n{\"journal\":" : ",\n{\"journal\":";
        OutputText::appendJsonString(out, report.file.native());
        out += std::string(",\"action\":\"") + actionName(report.action) +
               "\",\"entries\":" + std::to_string(report.entryCount) + ",\"unrestored\":";
        appendPaths(out, report.unrestored);
        out += ",\"missing\":";
        appendPaths(out, report.missing);
        out += ",\"failure\":";
        if (report.failure)
            OutputText::appendJsonString(out, *report.failure);
        else
            out += "null";
        out += '}';
    }
    out += reports.empty() ? "]" : "\n]";
    return out + ",\"complete\":" + (complete ? "true" : "false") + "}\n";
}

}  // namespace

int runRecover(const Arguments& arguments, CliContext& context) {
    // The lambda's scope ends the progress line before the report is written. `progress` is
    // declared before `line` so that it outlives the thread reading it.
    const auto reports = [&] {
        NameMill::MoveProgress progress;
        const ProgressLine line(context, arguments, WorkKind::recovering, progress);
        return NameMill::recoverAll(context.services.stateFolder, context.services.mover, &progress);
    }();
    // With no reports this is true, so having nothing to recover counts as success.
    const bool complete =
        std::all_of(reports.begin(), reports.end(), [](const auto& report) { return report.complete(); });
    if (arguments.json)
        context.out << reportJson(reports, complete);
    else
        context.out << RecoveryTexts::report(reports) << '\n';
    return complete ? ExitCode::done : ExitCode::renameNotRestored;
}
