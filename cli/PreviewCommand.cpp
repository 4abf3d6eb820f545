/*
 * Loads the steps, gathers the items, computes the new names and writes them as text or JSON. An
 * item's problem or a stopped step still gets its output but changes the exit code.
 */
#include <ostream>

#include "Commands.h"
#include "ExitCode.h"
#include "ItemList.h"
#include "PreviewReport.h"
#include "StepSource.h"

int runPreview(const Arguments& arguments, CliContext& context) {
    const auto steps = loadSteps(arguments, context);
    // The check of taken names uses what reading the items learnt from listing their folders.
    NameMill::FolderListings listings;
    const auto entries = gatherItems(arguments, context.in, steps, &listings);
    // Virtual items need not exist, so their preview skips the disk check.
    const auto preview = NameMill::computePreview(entries, steps, /*checkDisk=*/!arguments.isVirtual, &listings);
    PreviewReport::writeStoppedSteps(context.err, preview, steps);
    if (arguments.json)
        PreviewReport::writeJson(context.out, entries, preview, steps);
    else
        PreviewReport::writeText(context.out, entries, preview);
    return PreviewReport::blocksRenaming(preview) ? ExitCode::problemsFound : ExitCode::done;
}
