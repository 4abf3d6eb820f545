#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>

#include "NameMill/Renamer.h"

// A mover that holds its first move until the test opens the gate, so the test can act while a
// renaming or an undo is under way on its worker thread. Copies share the gate. A test that fails
// before it opens the gate would wait for its worker for ever: the gate gives up after a minute
// and the move fails, which ends the work.
class GatedMover {
public:
    void operator()(const std::filesystem::path& from, const std::filesystem::path& to) const {
        std::call_once(state_->first, [this] { state_->arrived.set_value(); });
        if (state_->gate.wait_for(patience) == std::future_status::timeout)
            throw std::system_error(ETIMEDOUT, std::generic_category(), "the test never opened the gate");
        NameMill::Renamer::exclusiveMove(from, to);
    }
    // Returns once the first move has reached the gate, or after a minute when it never does.
    void waitUntilHeld() const { state_->held.wait_for(patience); }
    void open() { state_->opener.set_value(); }

private:
    static constexpr std::chrono::seconds patience{60};

    struct State {
        std::promise<void> opener;
        std::shared_future<void> gate = opener.get_future().share();
        std::promise<void> arrived;
        std::shared_future<void> held = arrived.get_future().share();
        std::once_flag first;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
