/*
 * Turns stored fonts into QFont objects and back, by family and point size.
 */
#include "app/StoredFonts.h"

#include "views/DesignFont.h"

namespace vorsetta {

QFont toQFont(const StoredFont& stored, bool fixed) {
    QFont font(installedFamily(QString::fromStdString(stored.Name),
                               fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont));
    if (stored.Size > 0)
        font.setPointSize(stored.Size);
    return font;
}

StoredFont toStored(const QFont& font) {
    // A font sized in pixels gives -1 here, which toQFont then skips.
    return {font.family().toStdString(), font.pointSize()};
}

} // namespace vorsetta
