#include <algorithm>
#include <ostream>
#include <system_error>

#include "CliText.h"
#include "Commands.h"
#include "ExitCode.h"
#include "ItemList.h"
#include "Journal.h"
#include "NameMill/Renamer.h"
#include "OutputText.h"
#include "PreviewReport.h"
#include "StepSource.h"
#include "UsageError.h"
#include "model/ModelTexts.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::Preview;
using NameMill::PreviewEntry;
using NameMill::RenameOperation;

namespace {

void writeMovedText(std::ostream& out, const std::vector<RenameOperation>& operations,
                    const std::vector<std::filesystem::path>& locations) {
    OutputText::Buffer buffer(out);
    std::string& text = buffer.text();
    for (std::size_t k = 0; k < operations.size(); ++k) {
        OutputText::appendShown(text, operations[k].source.native());
        text += " → ";
        OutputText::appendShown(text, locations[k].native());
        text += '\n';
        buffer.itemDone();
    }
    text += CliText::renamedCount(operations.size()) + '\n';
}

void writeMovedJson(std::ostream& out, const std::vector<RenameOperation>& operations,
                    const std::vector<std::filesystem::path>& locations) {
    OutputText::Buffer buffer(out);
    std::string& text = buffer.text();
    text += "{\"renamed\":[";
    for (std::size_t k = 0; k < operations.size(); ++k) {
        text += k == 0 ? "\n{\"from\":" : ",\n{\"from\":";
        OutputText::appendJsonString(text, operations[k].source.native());
        text += ",\"to\":";
        OutputText::appendJsonString(text, locations[k].native());
        text += '}';
        buffer.itemDone();
    }
    text += "\n],\"renamedCount\":" + std::to_string(operations.size()) + "}\n";
}

std::string errorJson(const NameMill::RenameError& error) {
    std::string out = "{\"error\":{\"file\":";
    OutputText::appendJsonString(out, error.file);
    out += ",\"reason\":";
    OutputText::appendJsonString(out, error.underlying);
    out += ",\"unrestored\":[";
    for (std::size_t k = 0; k < error.unrestored.size(); ++k) {
        if (k > 0) out += ',';
        OutputText::appendJsonString(out, error.unrestored[k].native());
    }
    return out + "]}}\n";
}

// Proves before anything moves that the journal can be written, and leaves a valid (empty) one.
void prepareJournal(const std::filesystem::path& journal) {
    try {
        Journal::write(journal, {});
    } catch (const std::system_error& error) {
        throw UsageError(say("cannot write the journal %1: %2", "das Protokoll %1 lässt sich nicht schreiben: %2",
                             inQuotes(journal.native()), error.code().message()));
    }
}

// Renaming the journal's own file would leave the journal somewhere else than asked.
void checkJournalNotAnItem(const std::filesystem::path& journal, const std::vector<PreviewEntry>& entries) {
    std::error_code error;
    const auto location = std::filesystem::absolute(journal, error).lexically_normal();
    if (!error && std::any_of(entries.begin(), entries.end(),
                              [&](const PreviewEntry& entry) { return entry.path == location.native(); }))
        throw UsageError(say("the journal %1 is one of the items to rename",
                             "das Protokoll %1 gehört zu den umzubenennenden Einträgen", inQuotes(journal.native())));
}

int reportFailure(const NameMill::RenameError& error, bool json, CliContext& context) {
    const bool restored = error.unrestored.empty();
    const QString lead = restored ? ModelTexts::nothingRenamed() : ModelTexts::renameFailedNotRestored();
    context.err << "tamsel-cli: " << lead.toStdString() << error.errorDescription() << '\n';
    if (json) context.out << errorJson(error);
    return restored ? ExitCode::renameRolledBack : ExitCode::renameNotRestored;
}

}  // namespace

int runRename(const Arguments& arguments, CliContext& context) {
    const auto steps = loadSteps(arguments, context);
    if (arguments.journal) Journal::checkFree(*arguments.journal);
    const auto entries = gatherItems(arguments, context.in, steps);
    if (arguments.journal) checkJournalNotAnItem(*arguments.journal, entries);
    const auto preview = NameMill::computePreview(entries, steps, /*checkDisk=*/true);
    if (PreviewReport::problemCount(preview) > 0) {
        if (arguments.json)
            PreviewReport::writeJson(context.out, entries, preview);
        else
            PreviewReport::writeText(context.out, entries, preview, /*onlyProblems=*/true);
        return ExitCode::problemsFound;
    }
    if (arguments.journal) prepareJournal(*arguments.journal);
    const auto operations = NameMill::renamingList(entries, preview);
    if (operations.empty()) {
        if (arguments.json)
            writeMovedJson(context.out, {}, {});
        else
            context.out << CliText::statusLine(entries.size(), 0, 0) << '\n';
        return ExitCode::done;
    }

    std::vector<NameMill::RenameRecord> records;
    try {
        records = NameMill::Renamer::perform(operations, context.services.mover);
    } catch (const NameMill::RenameError& error) {
        return reportFailure(error, arguments.json, context);
    }
    const auto locations = NameMill::Renamer::finalURLs(operations);
    if (arguments.json)
        writeMovedJson(context.out, operations, locations);
    else
        writeMovedText(context.out, operations, locations);
    if (!arguments.journal) return ExitCode::done;
    try {
        Journal::write(*arguments.journal, records);
    } catch (const std::system_error& error) {
        // The files are renamed; keep the way back on the error stream at least.
        context.err << "tamsel-cli: "
                    << say("renamed, but the journal %1 cannot be written (%2); its records follow",
                           "umbenannt, aber das Protokoll %1 lässt sich nicht schreiben (%2); hier seine Einträge",
                           inQuotes(*arguments.journal), error.code().message())
                    << '\n'
                    << Journal::encode(records);
        return ExitCode::usageError;
    }
    return ExitCode::done;
}
