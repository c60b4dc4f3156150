#pragma once
#include <QObject>
#include <functional>

class QLabel;

namespace charges {

// A caption written on a button picture that acts as the button: pressed, it turns purple; moved
// over, it flickers between purple and dark blue; released over itself, it runs its action.
class CaptionButton : public QObject {
public:
    CaptionButton(QLabel* caption, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColor(quint32 bgr);
    QLabel* caption_;
    std::function<void()> action_;
    quint32 color_ = 0;
};

}  // namespace charges
