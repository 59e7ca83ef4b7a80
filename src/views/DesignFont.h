#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace vorsetta {

// A font the window was designed with, at `pixels` pixels: `family` where it is installed,
// else the desktop's own font of the `fallback` kind, rather than whatever the font matcher
// finds near a name of another system.
[[nodiscard]] inline QFont designFont(const QString& family, QFontDatabase::SystemFont fallback,
                                      int pixels) {
    QFont font(QFontDatabase::hasFamily(family) ? family
                                                : QFontDatabase::systemFont(fallback).family());
    font.setPixelSize(pixels);
    return font;
}

} // namespace vorsetta
