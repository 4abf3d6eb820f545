#pragma once

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

// What the window benchmarks use to see whether the window answers while it works.
namespace BenchSupport {

// Processor time the calling thread has used so far (Linux).
inline double mainThreadCpuMs() {
    double nanoseconds = 0;
    std::ifstream("/proc/thread-self/schedstat") >> nanoseconds;
    return nanoseconds / 1e6;
}

// Posts a key press to `target` every 5 ms from another thread, as a user's typing arrives, and
// records the worst time between two of them handled on the main thread.
class InputProbe : public QObject {
public:
    // The first gap runs from here: work done before the first key press is handled counts.
    explicit InputProbe(QWidget* target)
        : target_(target), last_(std::chrono::steady_clock::now()), lastRan_(mainThreadCpuMs()) {
        target_->installEventFilter(this);
        // A key event made anywhere creates Qt's keyboard device on first use, as a child of the
        // application: that must happen on the main thread, not in the poster.
        QInputDevice::primaryKeyboard();
        poster_ = std::thread([this] {
            while (!stop_) {
                QCoreApplication::postEvent(target_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~InputProbe() override {
        stop_ = true;
        poster_.join();
        QCoreApplication::removePostedEvents(target_, QEvent::KeyPress);
        target_->removeEventFilter(this);
    }
    double worstGapMs() const { return std::chrono::duration<double, std::milli>(worst_).count(); }
    // The most processor time the main thread used between two handled key presses: the part of
    // a gap that is the window's own work, not the wait for a processor on a busy machine.
    double worstBusyMs() const { return worstBusy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto now = std::chrono::steady_clock::now();
            worst_ = std::max(worst_, now - last_);
            const double ran = mainThreadCpuMs();
            worstBusy_ = std::max(worstBusy_, ran - lastRan_);
            lastRan_ = ran;
            last_ = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* target_;
    std::chrono::steady_clock::time_point last_;
    double lastRan_;
    std::atomic<bool> stop_{false};
    std::thread poster_;
    double worstBusy_ = 0;
    std::chrono::steady_clock::duration worst_{};
};

}  // namespace BenchSupport
