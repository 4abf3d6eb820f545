#pragma once

#include <iosfwd>
#include <vector>

#include "NameMill/PreviewPipeline.h"

// How a preview is shown: for people, or as JSON for scripts.
namespace PreviewReport {

// One line per item — old name → new name, and the problem's text — then the window's status line.
// With `onlyProblems` just the lines of items that have a problem, then the status line.
void writeText(std::ostream& out, const std::vector<NameMill::PreviewEntry>& entries, const NameMill::Preview& preview,
               bool onlyProblems = false);

// {"items":[{"path","oldName","newName","changed","problem"}],"itemCount","changedCount","problemCount"};
// "problem" is null or the problem's case name. When a step's expression gave up, "stoppedExpressions"
// follows with the search text of each such step.
void writeJson(std::ostream& out, const std::vector<NameMill::PreviewEntry>& entries, const NameMill::Preview& preview,
               const std::vector<NameMill::RenameStep>& steps);

// One line per step whose expression gave up, for the error stream.
void writeStoppedSteps(std::ostream& err, const NameMill::Preview& preview,
                       const std::vector<NameMill::RenameStep>& steps);

// The number of items with a problem.
std::size_t problemCount(const NameMill::Preview& preview);

// Whether the names are not what the steps ask for: an item has a problem or a step gave up.
bool blocksRenaming(const NameMill::Preview& preview);

}  // namespace PreviewReport
