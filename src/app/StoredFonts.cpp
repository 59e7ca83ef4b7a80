#include "app/StoredFonts.h"

#include <QFontDatabase>

namespace vorsetta {

QFont toQFont(const StoredFont& stored, bool fixed) {
    const QString family = QString::fromStdString(stored.Name);
    QFont font(family);
    if (!QFontDatabase::hasFamily(family))
        font.setFamily(
            QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
                .family());
    if (stored.Size > 0)
        font.setPointSize(stored.Size);
    return font;
}

StoredFont toStored(const QFont& font) {
    return {font.family().toStdString(), font.pointSize()};
}

} // namespace vorsetta
