#pragma once

#include <QColor>
#include <QWidget>

namespace vorsetta {

// A plain coloured panel that hands its mouse presses, moves and releases to whoever
// listens, in its own coordinates: the splitter of the main window and its quick-split
// toggle are two of these.
class MousePanel : public QWidget {
    Q_OBJECT
public:
    explicit MousePanel(const QColor& color, QWidget* parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button, int x);
    void mouseMove(int x);
    void mouseUp(Qt::MouseButton button, int x);
    // A left press and release both on the panel.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
};

} // namespace vorsetta
