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
    const QString report = recoverInterrupted(stateFolder_, mover_);
    setInterruptedRenamings({});
    // Entries in the list may have got their old names back.
    refresh();
    setErrorMessage(report);
}
