#include "Style.h"

#include "vb/EnterKey.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace vb {
namespace {

constexpr int kCaptionIndent = 8;  // from the frame's left line to the caption
constexpr int kCaptionGap = 2;     // the line stops this far before and after the caption

}  // namespace

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    const auto* box = control == CC_GroupBox ? qstyleoption_cast<const QStyleOptionGroupBox*>(option) : nullptr;
    // A frame with a check box in its caption, or a flat one, is left to the toolkit's style.
    if (!box || (box->subControls & SC_GroupBoxCheckBox) || (box->features & QStyleOptionFrame::Flat)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    QRect frame = subControlRect(control, box, SC_GroupBoxFrame, widget);
    QRect label = subControlRect(control, box, SC_GroupBoxLabel, widget);
    const bool captioned = (box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty();
    if (captioned) {
        // The caption stands in the top line, a little in from the left, as on the forms.
        frame.setTop(label.center().y());
        // (Only as far as the box's width leaves room: a caption is never cut short for it.)
        if (box->textAlignment & Qt::AlignLeft)
            label.translate(qBound(0, frame.right() - kCaptionGap - label.right(), kCaptionIndent), 0);
    }
    if (box->subControls & SC_GroupBoxFrame) qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    if (captioned) {
        painter->fillRect(label.adjusted(-kCaptionGap, 0, kCaptionGap, 0), box->palette.window());
        int alignment = int(box->textAlignment) | Qt::TextShowMnemonic;
        if (!styleHint(SH_UnderlineShortcut, option, widget)) alignment |= Qt::TextHideMnemonic;
        drawItemText(painter, label, alignment, box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
}

void installProgramStyle() {
    QApplication::setStyle(new ProgramStyle);
    installEnterClicksButtons();
}

}  // namespace vb
