/*
 * Counts the call before looking it up, so a failing call uses up its number too, and records a
 * move only after exclusiveMove returned without throwing.
 */
#include "FailingMover.h"

#include <cerrno>
#include <system_error>
#include <utility>

FailingMover::FailingMover(std::set<int> failingCalls) : state_(std::make_shared<State>()) {
    state_->failingCalls = std::move(failingCalls);
}

void FailingMover::operator()(const std::filesystem::path& from, const std::filesystem::path& to) const {
    const int call = ++state_->calls;
    if (state_->failingCalls.contains(call)) throw std::system_error(EIO, std::generic_category());
    NameMill::Renamer::exclusiveMove(from, to);
    state_->moves.push_back({from, to});
}
