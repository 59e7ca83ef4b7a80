#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vorsetta {

// The wait cursor for as long as one of these lives: a long command's hourglass.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vorsetta
