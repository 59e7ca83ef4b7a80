#pragma once

#include <QWidget>

namespace vorsetta {

// The caption band at the top of the main window: the company text and the window's
// caption on a gradient, in the style of a coloured title bar. It follows the title of the
// window it sits in.
class TMSOfficeCaption : public QWidget {
    Q_OBJECT
public:
    explicit TMSOfficeCaption(QWidget* parent = nullptr);

    void setCompanyText(const QString& text);
    [[nodiscard]] QString captionText() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString companyText_;
    QWidget* watched_ = nullptr;
};

} // namespace vorsetta
