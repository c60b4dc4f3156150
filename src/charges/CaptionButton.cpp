/*
 * Makes a label act as a button by filtering its mouse events; the filter is a child of the label,
 * so it goes with it. Press, move and release are consumed and recolour the caption; other events
 * pass through.
 */
#include "charges/CaptionButton.h"

#include "vb/Runtime.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace charges {
namespace {
constexpr quint32 kDarkBlue = 0x800000;  // &H800000
constexpr quint32 kPurple = 0x800080;    // &H800080
}  // namespace

CaptionButton::CaptionButton(QLabel* caption, std::function<void()> action)
    : QObject(caption), caption_(caption), action_(std::move(action)) {
    caption_->installEventFilter(this);
    setColor(kDarkBlue);
}

void CaptionButton::setColor(quint32 bgr) {
    color_ = bgr;
    vb::setForeColor(caption_, vb::color(bgr));
}

bool CaptionButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != caption_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        setColor(kPurple);
        return true;
    case QEvent::MouseMove:
        // Each move swaps the colour, so a drag flickers.
        setColor(color_ == kPurple ? kDarkBlue : kPurple);
        return true;
    case QEvent::MouseButtonRelease:
        // A release outside the label runs nothing.
        if (caption_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) action_();
        return true;
    default:
        return false;
    }
}

}  // namespace charges
