#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NameMill/FileIdentity.h"
#include "NameMill/RenameRecord.h"

namespace NameMill {

// The moves a renaming or an undo is about to make, in order, as a view of records held elsewhere:
// a transaction's records as they are, or a finished transaction's records turned back, last first,
// each from its new name to its old one. An undo of a million moves writes its plan without a
// second copy of them.
class PlannedMoves {
public:
    struct Move {
        const std::string& from;
        const std::string& to;
        const std::optional<FileIdentity>& identity;
    };

    // NOLINTNEXTLINE(google-explicit-constructor): wherever a list of records is, its moves are
    PlannedMoves(const std::vector<RenameRecord>& moves) : records_(moves) {}
    static PlannedMoves turnedBack(const std::vector<RenameRecord>& records) {
        PlannedMoves moves(records);
        moves.turnedBack_ = true;
        return moves;
    }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    Move operator[](std::size_t i) const {
        if (!turnedBack_) return {records_[i].from, records_[i].to, records_[i].identity};
        const RenameRecord& record = records_[records_.size() - 1 - i];
        return {record.to, record.from, record.identity};
    }

private:
    std::span<const RenameRecord> records_;
    bool turnedBack_ = false;
};

}  // namespace NameMill
