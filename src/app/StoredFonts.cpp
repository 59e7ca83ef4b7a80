#include "app/StoredFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace vorsetta {

QFont toQFont(const StoredFont& stored, bool fixed) {
    const QString family = QString::fromStdString(stored.Name);
    QFont font(family);
    // The face the desktop's font resolves to, not its alias ("Sans Serif"), so that the
    // settings and the font dialog name a face that is installed.
    if (!QFontDatabase::hasFamily(family))
        font.setFamily(QFontInfo(QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont
                                                                 : QFontDatabase::GeneralFont))
                           .family());
    if (stored.Size > 0)
        font.setPointSize(stored.Size);
    return font;
}

StoredFont toStored(const QFont& font) {
    return {font.family().toStdString(), font.pointSize()};
}

} // namespace vorsetta
