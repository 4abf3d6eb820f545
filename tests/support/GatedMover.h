#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "NameMill/Renamer.h"

// A mover that holds its first move until the test opens the gate, so the test can act while a
// renaming or an undo is under way on its worker thread. Copies share the gate.
class GatedMover {
public:
    void operator()(const std::filesystem::path& from, const std::filesystem::path& to) const {
        std::call_once(state_->first, [this] { state_->arrived.set_value(); });
        state_->gate.wait();
        NameMill::Renamer::exclusiveMove(from, to);
    }
    // Returns once the first move has reached the gate.
    void waitUntilHeld() const { state_->held.wait(); }
    void open() { state_->opener.set_value(); }

private:
    struct State {
        std::promise<void> opener;
        std::shared_future<void> gate = opener.get_future().share();
        std::promise<void> arrived;
        std::shared_future<void> held = arrived.get_future().share();
        std::once_flag first;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
