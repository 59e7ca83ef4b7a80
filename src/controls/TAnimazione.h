#pragma once

#include <QTimer>
#include <QWidget>

namespace vorsetta {

// The animation shown in place of the pages while a scan or a hunt runs: a magnifying glass
// searching over a computer, a folder or a file. It advances on a timer, so it moves as
// long as the running operation lets the window process its events.
class TAnimazione : public QWidget {
    Q_OBJECT
public:
    enum class Clip { FindComputer, FindFolder, FindFile };

    explicit TAnimazione(QWidget* parent = nullptr);

    void play(Clip clip);
    void stop();
    [[nodiscard]] bool active() const { return timer_.isActive(); }
    [[nodiscard]] Clip clip() const { return clip_; }

    [[nodiscard]] QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawSubject(QPainter& painter, const QRectF& area) const;

    QTimer timer_;
    Clip clip_ = Clip::FindComputer;
    int frame_ = 0;
};

} // namespace vorsetta
