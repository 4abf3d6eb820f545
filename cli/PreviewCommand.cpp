#include <ostream>

#include "Commands.h"
#include "ExitCode.h"
#include "ItemList.h"
#include "PreviewReport.h"
#include "StepSource.h"

int runPreview(const Arguments& arguments, CliContext& context) {
    const auto steps = loadSteps(arguments, context);
    const auto entries = gatherItems(arguments, context.in, steps);
    const auto preview = NameMill::computePreview(entries, steps, /*checkDisk=*/!arguments.isVirtual);
    if (arguments.json)
        PreviewReport::writeJson(context.out, entries, preview);
    else
        PreviewReport::writeText(context.out, entries, preview);
    return PreviewReport::problemCount(preview) > 0 ? ExitCode::problemsFound : ExitCode::done;
}
