#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>

namespace vorsetta {

// `family` where it is installed, else the face the desktop's own font of the `fallback` kind
// resolves to (not its alias, such as "Sans Serif"), rather than whatever the font matcher
// finds near a name of another system. So the settings and the font dialog name a real face.
[[nodiscard]] inline QString installedFamily(const QString& family,
                                             QFontDatabase::SystemFont fallback) {
    return QFontDatabase::hasFamily(family)
               ? family
               : QFontInfo(QFontDatabase::systemFont(fallback)).family();
}

// A font the window was designed with, at `pixels` pixels, in an installed family.
[[nodiscard]] inline QFont designFont(const QString& family, QFontDatabase::SystemFont fallback,
                                      int pixels) {
    QFont font(installedFamily(family, fallback));
    font.setPixelSize(pixels);
    return font;
}

} // namespace vorsetta
