#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "NameMill/Renamer.h"

// A mover that holds its first move until the test opens the gate, so the test can act while a
// renaming or an undo is under way on its worker thread. Copies share the gate.
class GatedMover {
public:
    void operator()(const std::filesystem::path& from, const std::filesystem::path& to) const {
        gate_->wait();
        NameMill::Renamer::exclusiveMove(from, to);
    }
    void open() { opener_->set_value(); }

private:
    std::shared_ptr<std::promise<void>> opener_ = std::make_shared<std::promise<void>>();
    std::shared_ptr<std::shared_future<void>> gate_ =
        std::make_shared<std::shared_future<void>>(opener_->get_future().share());
};
