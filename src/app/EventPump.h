#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

namespace vorsetta {

// Lets the window process its pending events from inside a long operation, at most once
// per interval: a scan calls it once per directory and a hunt once per file, and a million
// turns of the event loop would cost more than the work itself.
class EventPump {
public:
    static constexpr int kIntervalMs = 20;

    // True when the interval has passed since events were last processed.
    [[nodiscard]] bool due() const { return !clock_.isValid() || clock_.elapsed() >= kIntervalMs; }

    // Processes the pending events now and starts the interval again. The caller asks due()
    // first, unless what it shows must be seen at once (a change of step). `flags` may keep
    // the user's input waiting, for work that must not be interrupted by another command.
    void pump(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

private:
    QElapsedTimer clock_;
};

} // namespace vorsetta
