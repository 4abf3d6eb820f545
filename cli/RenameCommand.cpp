/*
 * Takes a renaming from the arguments to the exit code. runRename() first makes the checks that
 * can refuse it, on the interrupted state, the journal file, the items and the preview, and only
 * then lets carryOut() move anything. A write-ahead journal in the state folder covers the moves;
 * it is ended only after the file of --journal has been written or its records have gone to the
 * error stream. The result is printed last. One FolderListings object serves the items, the
 * preview and the moves.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <variant>

#include "CliText.h"
#include "Commands.h"
#include "ExitCode.h"
#include "InFlight.h"
#include "ItemList.h"
#include "Journal.h"
#include "NameMill/Renamer.h"
#include "NameMill/StandardPath.h"
#include "NameMill/Utf8.h"
#include "OutputText.h"
#include "PreviewReport.h"
#include "ProgressLine.h"
#include "StepSource.h"
#include "StopSignals.h"
#include "UsageError.h"
#include "shared/ModelTexts.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::Preview;
using NameMill::PreviewEntry;
using NameMill::RenameOperation;

namespace {

// The lists run in parallel: locations[k] belongs to operations[k], so both must have the same
// length.
void writeMovedText(std::ostream& out, const std::vector<RenameOperation>& operations,
                    const std::vector<std::string>& locations) {
    OutputText::Buffer buffer(out);
    std::string& text = buffer.text();
    for (std::size_t k = 0; k < operations.size(); ++k) {
        OutputText::appendShown(text, operations[k].source);
        text += " → ";
        OutputText::appendShown(text, locations[k]);
        text += '\n';
        buffer.itemDone();
    }
    text += CliText::renamedCount(operations.size()) + '\n';
}

void writeMovedJson(std::ostream& out, const std::vector<RenameOperation>& operations,
                    const std::vector<std::string>& locations, const std::optional<std::string>& journalError) {
    OutputText::Buffer buffer(out);
    std::string& text = buffer.text();
    text += "{\"renamed\":[";
    for (std::size_t k = 0; k < operations.size(); ++k) {
        text += k == 0 ? "\n{\"from\":" : ",\n{\"from\":";
        OutputText::appendJsonString(text, operations[k].source);
        text += ",\"to\":";
        OutputText::appendJsonString(text, locations[k]);
        text += '}';
        buffer.itemDone();
    }
    text += "\n],\"renamedCount\":" + std::to_string(operations.size());
    // The key appears only when the files were renamed but the journal was not written, so a
    // script can tell this from a plain success.
    if (journalError) {
        text += ",\"journalError\":";
        OutputText::appendJsonString(text, *journalError);
    }
    text += "}\n";
}

std::string errorJson(const NameMill::RenameError& error) {
    std::string out = "{\"error\":{\"file\":";
    OutputText::appendJsonString(out, error.file);
    out += ",\"reason\":";
    OutputText::appendJsonString(out, error.underlying);
    // An empty list tells a script that everything is back in its place; reportFailure() chooses
    // the exit code by the same test.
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
        Journal::prepare(journal);
    } catch (const std::system_error& error) {
        throw UsageError(say("cannot write the journal %1: %2", "das Protokoll %1 lässt sich nicht schreiben: %2",
                             inQuotes(journal.native()), error.code().message()));
    }
}

// Renaming the journal's own file, or a folder it lies in, would leave the journal somewhere else
// than asked.
void checkJournalNotMoved(const std::filesystem::path& journal, const std::filesystem::path& currentFolder,
                          const std::vector<PreviewEntry>& entries, const std::vector<RenameOperation>& operations) {
    // The argument may be relative while the items' paths are standardised, so the two can be
    // compared only after this step: renames.json given in /photos becomes /photos/renames.json.
    const std::filesystem::path location = NameMill::standardPath(journal.native(), currentFolder.native());
    // Looks at all items, not just at those that get a new name, so a journal among the unchanged
    // items is refused too.
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const PreviewEntry& entry) { return entry.path == location.native(); }))
        throw UsageError(say("the journal %1 is one of the items to rename",
                             "das Protokoll %1 gehört zu den umzubenennenden Einträgen", inQuotes(journal.native())));
    // The journal's own path was dealt with above, so the search starts at its parent folder. The
    // result is the operation that would move this folder, or null when none does.
    if (const auto* moved = NameMill::Renamer::movingFolder(location.parent_path(), operations))
        throw UsageError(say("the journal %1 lies inside %2, which is to be renamed",
                             "das Protokoll %1 liegt in %2, das umbenannt werden soll", inQuotes(journal.native()),
                             inQuotes(moved->source)));
}

// The write-ahead journal must stay where a recovery looks for it: a renaming that moves the state
// folder along could neither end its journal nor be recovered.
void checkStateFolderNotMoved(const std::filesystem::path& stateFolder,
                              const std::vector<RenameOperation>& operations) {
    if (const auto* moved = NameMill::Renamer::movingFolder(stateFolder, operations))
        throw UsageError(ModelTexts::stateFolderMoved(NameMill::escapedUtf8(stateFolder.native()),
                                                      NameMill::escapedUtf8(moved->source)));
}

// Refuses, before anything moves, a renaming that would carry along a journal it has to write.
void checkJournalsStay(const Arguments& arguments, const CliContext& context, const std::vector<PreviewEntry>& entries,
                       const std::vector<RenameOperation>& operations) {
    // Needed for every renaming, as the write-ahead journal goes into the state folder whether or
    // not --journal was given.
    checkStateFolderNotMoved(context.services.stateFolder, operations);
    std::error_code error;
    const auto currentFolder = std::filesystem::current_path(error);
    if (!error && arguments.journal) checkJournalNotMoved(*arguments.journal, currentFolder, entries, operations);
}

int reportFailure(const NameMill::RenameError& error, bool json, CliContext& context) {
    // Nothing left unrestored means that the moves made so far were taken back, so the message may
    // say that nothing was renamed.
    const bool restored = error.unrestored.empty();
    const std::string lead = restored ? ModelTexts::nothingRenamed() : ModelTexts::renameFailedNotRestored();
    context.err << "tamsel-cli: " << lead << error.errorDescription() << '\n';
    if (json) context.out << errorJson(error);
    return restored ? ExitCode::renameRolledBack : ExitCode::renameNotRestored;
}

// The moves of the transaction, or the failure's exit code once everything is reported. The
// write-ahead journal lives from before the first move until the renaming has ended, and signals
// only ask the transaction to stop until then.
std::variant<std::vector<NameMill::RenameRecord>, int> carryOut(const std::vector<RenameOperation>& operations,
                                                                NameMill::FolderListings& listings,
                                                                const Arguments& arguments, CliContext& context,
                                                                std::optional<NameMill::InFlightJournal>& inFlight) {
    // Shared by the signal handling, the progress line and the transaction. It is declared first
    // and so destroyed last, after the objects that were given it.
    NameMill::MoveProgress progress;
    const StopSignals stopSignals(progress);
    // Called by perform() with the planned moves, before the first of them. The journal is created
    // in the caller's optional because runRename() still copies from it after this function has
    // returned.
    const auto writePlan = [&](const NameMill::PlannedMoves& moves) {
        inFlight.emplace(context.services.stateFolder, NameMill::JournalAction::rename, moves);
    };
    try {
        // Inside the try block on purpose: leaving the block destroys the line, so it is erased
        // and its thread joined before a handler writes to the error stream.
        const ProgressLine line(context, arguments, WorkKind::renaming, progress);
        return NameMill::Renamer::perform(operations, context.services.mover, &progress, writePlan, &listings);
    } catch (const NameMill::RenameError& error) {
        // The transaction is over although it failed, so its journal is ended before the failure
        // is reported.
        endInFlight(inFlight, context);
        return reportFailure(error, arguments.json, context);
    } catch (const std::system_error& error) {
        // The write-ahead journal could not be made durable: nothing has moved.
        context.err << "tamsel-cli: " << ModelTexts::nothingRenamed() << error.what() << '\n';
        return ExitCode::renameRolledBack;
    }
}

}  // namespace

int runRename(const Arguments& arguments, CliContext& context) {
    const auto steps = loadSteps(arguments, context);
    refuseWhileInterrupted(context);
    // Comes before the items are read, so a file that is already taken is refused without listing
    // any folder. The file is only read here; prepareJournal() is the first to write it.
    if (arguments.journal) Journal::checkFree(*arguments.journal);
    // Reading the items, the preview and the plan share what they learn from listing the folders.
    NameMill::FolderListings listings;
    auto entries = gatherItems(arguments, context.in, steps, &listings);
    // The disk is checked in every case, while for a preview --virtual turns this off.
    auto preview = NameMill::computePreview(entries, steps, /*checkDisk=*/true, &listings);
    // Planned before the preview is known to be free of problems, because the journal checks need
    // the operations. A journal that would be moved is therefore reported ahead of any problem
    // with the names.
    const auto operations = NameMill::renamingList(entries, preview);
    checkJournalsStay(arguments, context, entries, operations);
    PreviewReport::writeStoppedSteps(context.err, preview, steps);
    if (PreviewReport::blocksRenaming(preview)) {
        if (arguments.json)
            PreviewReport::writeJson(context.out, entries, preview, steps);
        else
            PreviewReport::writeText(context.out, entries, preview, /*onlyProblems=*/true);
        return ExitCode::problemsFound;
    }
    // Follows the last refusal, so a refused renaming leaves the file as it was. It also runs when
    // there is nothing to rename, and the file then holds a valid journal without moves.
    if (arguments.journal) prepareJournal(*arguments.journal);
    if (operations.empty()) {
        if (arguments.json)
            writeMovedJson(context.out, {}, {}, std::nullopt);
        else
            context.out << CliText::statusLine(entries.size(), 0, 0) << '\n';
        return ExitCode::done;
    }

    // The list and its preview are done with; at a million files they would add half the peak.
    entries = std::vector<PreviewEntry>();
    preview = Preview();

    // Stays empty until carryOut() has the plan, and lives out here because both the copy to the
    // file of --journal and the end of the journal come after the moves.
    std::optional<NameMill::InFlightJournal> inFlight;
    auto outcome = carryOut(operations, listings, arguments, context, inFlight);
    // An int means that the failure is already reported. The file of --journal still holds the
    // journal without moves from prepareJournal(), which checkFree() accepts at the next attempt.
    if (const int* code = std::get_if<int>(&outcome)) return *code;
    auto records = std::get<std::vector<NameMill::RenameRecord>>(std::move(outcome));

    // The way back is durable before the renaming counts as ended and before anything is printed.
    std::optional<std::string> journalError;
    if (arguments.journal) {
        try {
            Journal::writeRenaming(*arguments.journal, records, inFlight);
        } catch (const std::system_error& error) {
            // The entries have moved and stay moved, so this is no reason to return early. The
            // records go to the error stream in the journal format, which lets the user save them
            // and keep the way back.
            journalError = error.code().message();
            context.err << "tamsel-cli: "
                        << say("renamed, but the journal %1 cannot be written (%2); its records follow",
                               "umbenannt, aber das Protokoll %1 lässt sich nicht schreiben (%2); hier seine Einträge",
                               inQuotes(*arguments.journal), *journalError)
                        << '\n'
                        << Journal::encode(NameMill::JournalState::done, records);
        }
    }
    // Must not come earlier: writeRenaming() copies from this journal, and a run cut off in
    // between would leave no record of the moves.
    endInFlight(inFlight, context);
    // Assigning a new vector gives the memory back, which clear() would not do, before the list of
    // locations is built.
    records = std::vector<NameMill::RenameRecord>();

    const auto locations = NameMill::Renamer::finalLocations(operations);
    if (arguments.json)
        writeMovedJson(context.out, operations, locations, journalError);
    else
        writeMovedText(context.out, operations, locations);
    // A code of its own, since the renaming succeeded and only its journal is lacking.
    return journalError ? ExitCode::journalNotWritten : ExitCode::done;
}
