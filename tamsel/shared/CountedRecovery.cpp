/*
 * Adds up the entries of the waiting journals, sets that as the total, then runs the recovery with
 * a mover that counts.
 */
#include "shared/CountedRecovery.h"

std::vector<NameMill::RecoveryReport> recoverCounted(const std::filesystem::path& stateFolder,
                                                     const NameMill::Renamer::Mover& mover,
                                                     NameMill::MoveProgress& progress) {
    std::size_t total = 0;
    for (const auto& waiting : NameMill::findInterrupted(stateFolder)) total += waiting.entryCount;
    progress.total = total;
    // A move is counted after it returns, so one that throws is not. Counting goes on from the
    // `done` passed in, which is not reset here.
    const auto counted = [&progress, &mover, total](const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
        mover(from, to);
        // Cycles take an extra move for some entries: the count stops at the total.
        if (progress.done < total) ++progress.done;
    };
    return NameMill::recoverAll(stateFolder, counted);
}
