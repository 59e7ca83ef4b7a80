#pragma once

#include <QProxyStyle>

namespace vorsetta {

// The application's style with the program's hint timing: a hint shows 750 ms after the
// mouse comes to rest on a control. (How long it stays is set on each hinted control.)
class HintStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kWakeUpMs = 750;
    // How long a hint stays; set on each hinted control.
    static constexpr int kShowMs = 3000;

    using QProxyStyle::QProxyStyle;

    [[nodiscard]] int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                                const QWidget* widget = nullptr,
                                QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace vorsetta
