#pragma once

#include <QElapsedTimer>

namespace vorsetta {

// Lets the window process its pending events from inside a long operation, at most once
// per interval: a scan calls it once per directory and a hunt once per file, and a million
// turns of the event loop would cost more than the work itself.
class EventPump {
public:
    static constexpr int kIntervalMs = 20;

    // True when the interval has passed since events were last processed.
    [[nodiscard]] bool due() const { return !clock_.isValid() || clock_.elapsed() >= kIntervalMs; }

    // Processes the pending events when due, or always when `force` is true (a change of
    // step that the user should see at once). Returns whether it processed them.
    bool pump(bool force = false);

private:
    QElapsedTimer clock_;
};

} // namespace vorsetta
