#include "app/EventPump.h"

#include <QCoreApplication>

namespace vorsetta {

bool EventPump::pump(bool force) {
    if (!force && !due())
        return false;
    QCoreApplication::processEvents();
    clock_.start();
    return true;
}

} // namespace vorsetta
