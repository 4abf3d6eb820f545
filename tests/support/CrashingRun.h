#pragma once

#include <functional>
#include <set>

#include "NameMill/Renamer.h"

// How a child process of crashingRun() ended.
enum class ChildEnd { finished, crashed, threw };

// Runs `work` in a child process with a mover that ends the process abruptly, as a kill would,
// right before its move number `crashAt` (counted from 1 over the mover's whole life, rollback
// included), and that fails with EIO on the calls in `failingCalls`. Nothing of the child runs its
// destructors, so whatever it left on disk stays as a killed process would leave it.
ChildEnd crashingRun(int crashAt, const std::function<void(const NameMill::Renamer::Mover&)>& work,
                     std::set<int> failingCalls = {});
