#include "frmPrevious.h"

#include "ResultReport.h"
#include "ResultStore.h"
#include "SheetFields.h"
#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

frmPrevious::frmPrevious(const QString& previousResultHospNum, QWidget* parent) : vb::Form(parent), PreviousResultHospNum(previousResultHospNum) {
    results::registerResultReport();
    setObjectName(QStringLiteral("frmPrevious"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    vb::sizeTwips(this, 8895, 5220);
    auto* banner = new QLabel(this);
    banner->setAutoFillBackground(true);
    vb::setBackColor(banner, vb::color(0x00808080));
    vb::placeTwips(banner, 0, 0, 8955, 360);
    ColorScheme::Follow(*this, banner, nullptr);
    ToolbarButton1 = new QToolButton(this);
    ToolbarButton1->setObjectName(QStringLiteral("ToolbarButton1"));
    ToolbarButton1->setText(QStringLiteral("X"));
    vb::placeTwips(ToolbarButton1, 8610, 60, 255, 255);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    vb::placeTwips(frame, 30, 390, 8895, 4305);
    grdList = new vb::FlexGrid(frame);
    grdList->setObjectName(QStringLiteral("grdList"));
    vb::placeTwips(grdList, 30, 120, 8835, 4155);
    // The band across the bottom carries the icon, the hint and the exit picture with its label:
    // they are placed inside it, so none of them is drawn over the window's bare edge.
    bottomBand = new QFrame(this);
    bottomBand->setObjectName(QStringLiteral("picBottom"));
    bottomBand->setFrameShape(QFrame::Panel);
    bottomBand->setFrameShadow(QFrame::Raised);
    bottomBand->setAutoFillBackground(true);
    vb::placeTwips(bottomBand, -30, 4680, 9015, 585);
    auto inBand = [](QWidget* w, int left, int top, int width, int height) { vb::placeTwips(w, left + 30, top - 4680, width, height); };
    auto* icon = new QLabel(bottomBand);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(vb::twips(480) - 4));
    icon->setAlignment(Qt::AlignCenter);
    inBand(icon, 150, 4740, 480, 480);
    lblHint = new QLabel(QStringLiteral("Double-click on the PROCEDURE you want to process."), bottomBand);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setFont(results::sheetFont(QStringLiteral("Arial"), 9, true));
    vb::setForeColor(lblHint, vb::color(0x00800000));
    inBand(lblHint, 900, 4890, 6300, 300);
    imgExit = new QLabel(bottomBand);
    imgExit->setObjectName(QStringLiteral("imgExit"));
    imgExit->setFrameShape(QFrame::Panel);
    imgExit->setFrameShadow(QFrame::Raised);
    inBand(imgExit, 7380, 4800, 1380, 390);
    lblExit = new QLabel(QStringLiteral("eXit"), bottomBand);
    lblExit->setObjectName(QStringLiteral("lblExit"));
    lblExit->setFont(results::sheetFont(QStringLiteral("Tahoma"), 9.75, true));
    vb::setForeColor(lblExit, vb::color(0x00800000));
    inBand(lblExit, 7770, 4890, 600, 300);
    for (QLabel* l : {lblExit, imgExit}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    connect(ToolbarButton1, &QToolButton::clicked, this, &QWidget::close);
    connectGuarded(grdList, &vb::FlexGrid::DblClick, &frmPrevious::grdList_DblClick);
}

void frmPrevious::Form_Load() { Get_PreviousResult(); }

void frmPrevious::Get_PreviousResult() {
    grdList->setRows(2);
    grdList->Clear();
    const db::Recordset rs = results::ResultStore(SQLConnection()).previousResults(PreviousResultHospNum);
    if (rs.isEmpty()) return;
    grdList->bind(rs);
    const int widths[] = {1, 1500, 1500, 1500, 3000, 1};
    for (int c = 0; c < int(std::size(widths)) && c < grdList->Cols(); ++c) grdList->setColWidth(c, widths[c]);
}

void frmPrevious::grdList_DblClick() {
    const int row = grdList->Row();
    if (row < grdList->FixedRows() || row >= grdList->Rows() || grdList->Cols() < 6) return;
    const QString requestNum = grdList->TextMatrix(row, 2);
    const QString report = results::reportOfFormType(grdList->TextMatrix(row, 5));
    if (requestNum.isEmpty() || report.isEmpty()) return;
    results::printResult(report, requestNum);
}

bool frmPrevious::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == lblExit || watched == imgExit) && e->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return vb::Form::eventFilter(watched, e);
}
