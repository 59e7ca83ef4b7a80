/*
 * Answers the tooltip wake-up delay with the program's own figure and passes every other style
 * hint to the base style.
 */
#include "app/HintStyle.h"

namespace vorsetta {

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_ToolTip_WakeUpDelay)
        return kWakeUpMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace vorsetta
