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
    context.out << (arguments.json ? PreviewReport::json(entries, preview) : PreviewReport::text(entries, preview));
    return PreviewReport::problemCount(preview) > 0 ? ExitCode::problemsFound : ExitCode::done;
}
