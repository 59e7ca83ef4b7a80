#include "app/EventPump.h"

#include <QCoreApplication>

namespace vorsetta {

void EventPump::pump() {
    QCoreApplication::processEvents();
    clock_.start();
}

} // namespace vorsetta
