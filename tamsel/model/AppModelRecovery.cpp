// Interrupted renamings: finding them at start, and putting their entries back.
#include "model/AppModel.h"
#include "shared/RecoveryTexts.h"

void AppModel::setStateFolder(std::filesystem::path folder) {
    stateFolder_ = std::move(folder);
}

void AppModel::setInterruptedRenamings(std::vector<NameMill::InterruptedRenaming> renamings) {
    if (store(interrupted_, std::move(renamings))) emit interruptedRenamingsChanged();
}

void AppModel::lookForInterruptedRenamings() {
    setInterruptedRenamings(NameMill::findInterrupted(stateFolder_));
}

void AppModel::recoverInterruptedRenamings() {
    if (work_) return;
    // The question is answered: it goes away while the entries are put back.
    setInterruptedRenamings({});
    startWork(WorkKind::recovering,
              [this, folder = stateFolder_, mover = mover_](NameMill::MoveProgress& progress) -> WorkFinish {
                  return [this, report = RecoveryTexts::report(NameMill::recoverAll(folder, mover, &progress))] {
                      // Entries in the list may have got their old names back.
                      refresh();
                      setErrorMessage(QString::fromStdString(report));
                  };
              });
}
