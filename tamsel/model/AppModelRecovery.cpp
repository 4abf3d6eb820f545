// Interrupted renamings: finding them at start, and putting their entries back.
#include "model/AppModel.h"
#include "model/RecoveryTexts.h"

void AppModel::setStateFolder(std::filesystem::path folder) {
    stateFolder_ = std::move(folder);
}

void AppModel::setInterruptedRenamings(std::vector<NameMill::InterruptedRenaming> renamings) {
    if (store(interrupted_, std::move(renamings))) emit interruptedRenamingsChanged();
}

void AppModel::lookForInterruptedRenamings() {
    setInterruptedRenamings(NameMill::findInterrupted(stateFolder_));
}

QString AppModel::recoverInterrupted(const std::filesystem::path& stateFolder, const NameMill::Renamer::Mover& mover) {
    return RecoveryTexts::report(NameMill::recoverAll(stateFolder, mover));
}

void AppModel::recoverInterruptedRenamings() {
    if (work_) return;
    std::size_t total = 0;
    for (const auto& renaming : interrupted_) total += renaming.entryCount;
    // The question is answered: it goes away while the entries are put back.
    setInterruptedRenamings({});
    startWork(WorkKind::recovering,
              [this, total, folder = stateFolder_, mover = mover_](NameMill::MoveProgress& progress) -> WorkFinish {
                  progress.total = total;
                  // A recovery runs to its end (a recovery stopped half way would be one more to recover).
                  const auto counted = [&progress, &mover, total](const std::filesystem::path& from,
                                                                  const std::filesystem::path& to) {
                      mover(from, to);
                      // Cycles take an extra move for some entries: the count stops at the total.
                      if (progress.done < total) ++progress.done;
                  };
                  return [this, report = recoverInterrupted(folder, counted)] {
                      // Entries in the list may have got their old names back.
                      refresh();
                      setErrorMessage(report);
                  };
              });
}
