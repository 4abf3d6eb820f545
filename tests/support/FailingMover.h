#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "NameMill/RenameRecord.h"
#include "NameMill/Renamer.h"

// A mover that moves with Renamer::exclusiveMove but fails, without moving, on chosen calls
// (counted from 1 over the mover's whole life, rollback included) with EIO. Copies share the
// count, so the test can hand a copy to the transaction and inspect the original afterwards.
class FailingMover {
public:
    explicit FailingMover(std::set<int> failingCalls = {});

    void operator()(const std::filesystem::path& from, const std::filesystem::path& to) const;

    int calls() const { return state_->calls; }
    // The moves that succeeded, in order.
    const std::vector<NameMill::RenameRecord>& moves() const { return state_->moves; }

private:
    struct State {
        std::set<int> failingCalls;
        int calls = 0;
        std::vector<NameMill::RenameRecord> moves;
    };
    std::shared_ptr<State> state_;
};
