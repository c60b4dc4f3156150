/*
 * A list of result formats for one request. The constructor builds a centred title band and a
 * fixed-size grid, and Form_Load fills the grid from ResultFormats. Each double-click, Enter or
 * Space hands the current row's code to OpenAndRecord with sheets only.
 */
#include "results/roads/frmResultFormat.h"

#include "common/Globals.h"
#include "results/roads/ResultRegister.h"
#include "results/roads/ResultRoads.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QLabel>

frmResultFormat::frmResultFormat(const QString& currentResultRequestNum, QWidget* parent)
    // Only the names show: the row-header and code columns and the header row are hidden.
    : ListForm(QStringLiteral("frmResultFormat"), QString(), QStringLiteral("grdResultFormat"),
               {{QString(), QString(), 1}, {QStringLiteral("Code"), QString(), 1}, {QStringLiteral("Format"), QString(), 4500}},
               parent),
      CurrentResultRequestNum(currentResultRequestNum) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblTitle = new QLabel(QStringLiteral("Result Format"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    lblTitle->setFont(font);
    vb::setBackColor(lblTitle, vb::color(0x00C0C0FF));
    vb::setForeColor(lblTitle, vb::color(0x003179CA));
    addAboveList(lblTitle);

    grdResultFormat = grid();
    grdResultFormat->setMinimumSize(vb::twips(3855), vb::twips(2865));
    setFixedSize(vb::twips(3975), vb::twips(3405));
    // A format is a choice: Enter or Space on the current row opens it as a double-click does.
    onChoose(&frmResultFormat::grdResultFormat_DblClick, ChooseKeys::EnterAndSpace);
}

void frmResultFormat::Form_Load() {
    const db::Recordset formats = results::ResultRegister(SQLConnection()).ResultFormats();
    // An empty format table leaves the grid empty, with no current row and no focus.
    if (formats.isEmpty()) return;
    showRows(formats);
    // Row 0 is the header row, and a height of 1 hides it. Making row 1, the first format, current
    // lets Enter open it at once.
    grdResultFormat->setRowHeight(0, 1);
    grdResultFormat->setRow(1);
    grdResultFormat->setFocus();
}

void frmResultFormat::grdResultFormat_DblClick() {
    // Column 1 is the hidden Code column. Its text can be empty; under SheetsOnly the empty code
    // goes to the sheets, not to the free-typed window.
    const QString code = grdResultFormat->TextMatrix(grdResultFormat->Row(), 1);
    results::OpenAndRecord(code, CurrentResultRequestNum, this, results::ResultWindows::SheetsOnly);
}
