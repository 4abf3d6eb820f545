// The steps pane's cost per keystroke in a step's text field: the field writes the step into the
// model, the model saves and recomputes the preview of 10,000 files, and the pane pushes the new
// values into its cards (without rebuilding them). Beside it the same keystrokes with an empty
// list, and the pane's own share alone: showing unchanged steps in four existing cards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "WindowBenchMain.h"
#include "model/AppModel.h"
#include "views/steps/StepCard.h"
#include "views/steps/StepsPane.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

// A pane with a replace, number, date and pattern card over a model with `files` files.
struct Pane {
    BenchSupport::BenchFolder folder{"steps"};
    NameMill::MemoryPreferencesStore store;
    AppModel model{store, nullptr};
    std::unique_ptr<StepsPane> pane;
    QLineEdit* find = nullptr;

    explicit Pane(int files) {
        std::vector<fs::path> paths;
        for (int i = 0; i < files; ++i) {
            paths.push_back(folder.path() / ("IMG_" + std::to_string(10000 + i) + " café.JPG"));
            std::ofstream(paths.back(), std::ios::binary);
        }
        model.add(paths);
        model.setSteps({RenameStep(StepType::replace), RenameStep(StepType::number), RenameStep(StepType::date),
                        RenameStep(StepType::pattern)});
        pane = std::make_unique<StepsPane>(model);
        pane->resize(350, 900);
        pane->show();
        QApplication::processEvents();
        find = pane->cards().front()->findChild<QLineEdit*>(QStringLiteral("find"));
    }
};

Pane& pane(int files) {
    static Pane full(10000);
    static Pane empty(0);
    return files == 0 ? empty : full;
}

void press(QLineEdit* field, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
}

// Alternately types "a" and deletes it again: every keystroke changes the step.
void BM_KeystrokeInFind(benchmark::State& state) {
    Pane& p = pane(static_cast<int>(state.range(0)));
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            press(p.find, Qt::Key_Backspace, {});
        else
            press(p.find, Qt::Key_A, QStringLiteral("a"));
        typed = !typed;
    }
    state.counters["files"] = static_cast<double>(p.model.items().size());
}

void BM_CardsShowUnchangedSteps(benchmark::State& state) {
    Pane& p = pane(0);
    for (auto _ : state) emit p.model.stepsChanged();
}

}  // namespace

BENCHMARK(BM_KeystrokeInFind)->Arg(10000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardsShowUnchangedSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
