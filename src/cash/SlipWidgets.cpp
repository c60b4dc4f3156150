/*
 * Builds the pieces that the charge-slip and clearance windows share: a group box with its own
 * grid, the layout of a borderless cancellation window, and a shaded title band with a painted
 * figure. CancellationWindow puts the band and a boxed frame into the window's outer layout. It
 * returns the frame's vertical layout so each window can add its own group boxes below the names.
 */
#include "cash/SlipWidgets.h"

#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cash {

// The grid comes back through `grid` and is the group box's own layout, so boxes the caller places
// in it appear inside the frame.
QGroupBox* BoxFrame(QWidget* owner, const QString& caption, QGridLayout** grid) {
    auto* frame = new QGroupBox(caption, owner);
    *grid = new QGridLayout(frame);
    return frame;
}

CancellationParts CancellationWindow(QWidget* window, const QString& title) {
    CancellationParts parts;
    window->setWindowTitle(title);
    // The window has no system title bar; the band laid across its top shows the title instead.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    parts.band = new vb::TitleBand(window, title, QStringLiteral("Shape2"), QStringLiteral("Label6"));
    parts.band->setPicture(QStyle::SP_FileDialogDetailedView);

    QGridLayout* g = nullptr;
    QGroupBox* names = BoxFrame(window, QStringLiteral("Patient's Name"), &g);
    parts.lastName = CaptionedBox(window, g, 0, 0, "txtSname", QStringLiteral("Last Name "));
    parts.firstName = CaptionedBox(window, g, 0, 2, "txtFname", QStringLiteral("First Name  "));
    parts.middleName = CaptionedBox(window, g, 0, 4, "txtMname", QStringLiteral("Middle Name "));

    auto* frame = new QFrame(window);
    frame->setFrameShape(QFrame::Box);
    parts.body = new QVBoxLayout(frame);
    parts.body->addWidget(names);
    auto* outer = new QVBoxLayout(window);
    // The frame gets stretch 1, so it takes all the spare height while the band keeps its own.
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(parts.band);
    outer->addWidget(frame, 1);
    return parts;
}

namespace {

// A white walking figure on a dark square.
QPixmap walkingFigure() {
    // The square is filled before painting so the white strokes show against it.
    QPixmap pm(32, 32);
    pm.fill(QColor(0x20, 0x20, 0x40));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::white);
    // The head is a filled circle of radius 3 centred at (17, 6).
    p.drawEllipse(QPointF(17, 6), 3, 3);
    p.drawLine(QPointF(16, 11), QPointF(14, 20));   // body
    p.drawLine(QPointF(14, 20), QPointF(10, 28));   // legs
    p.drawLine(QPointF(14, 20), QPointF(20, 27));
    p.drawLine(QPointF(16, 13), QPointF(10, 17));   // arms
    p.drawLine(QPointF(16, 13), QPointF(22, 16));
    return pm;
}

}  // namespace

QWidget* ClearanceBand(QWidget* owner, const QString& title) {
    auto* band = new QWidget(owner);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    // With ObjectMode, the span from (0, 0) to (1, 0) runs across the band's full width whatever
    // size it is given, from left to right.
    QLinearGradient shade(0, 0, 1, 0);
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, QColor(0xC0, 0xC0, 0xFF));
    shade.setColorAt(1, QColor(0x00, 0x00, 0x80));
    pal.setBrush(QPalette::Window, QBrush(shade));
    band->setPalette(pal);
    auto* picture = new QLabel(band);
    picture->setPixmap(walkingFigure());
    auto* label = new QLabel(title, band);
    label->setObjectName(QStringLiteral("lblTitle"));
    QFont f = label->font();
    f.setBold(true);
    // The title is three points larger than the label's default font.
    f.setPointSizeF(f.pointSizeF() + 3);
    label->setFont(f);
    vb::setForeColor(label, Qt::white);
    auto* row = new QHBoxLayout(band);
    row->addWidget(picture);
    // The stretch pushes the picture to the left end and the title to the right end.
    row->addStretch();
    row->addWidget(label);
    return band;
}

}  // namespace cash
