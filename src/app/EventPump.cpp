/*
 * Processes the pending events and only then restarts the clock, so time spent in their handlers
 * does not count toward the interval.
 */
#include "app/EventPump.h"

#include <QCoreApplication>

namespace vorsetta {

void EventPump::pump(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags);
    clock_.start();
}

} // namespace vorsetta
