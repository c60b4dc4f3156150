#include "results/roads/frmResultFormat.h"

#include "results/roads/ResultRegister.h"
#include "results/roads/ResultRoads.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QVBoxLayout>

frmResultFormat::frmResultFormat(const QString& currentResultRequestNum, QWidget* parent)
    : vb::Form(parent), CurrentResultRequestNum(currentResultRequestNum) {
    setObjectName(QStringLiteral("frmResultFormat"));
    setWindowTitle(QString());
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

    grdResultFormat = new vb::FlexGrid(this);
    grdResultFormat->setObjectName(QStringLiteral("grdResultFormat"));
    grdResultFormat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResultFormat->setMinimumSize(vb::twips(3855), vb::twips(2865));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(vb::twips(60), 0, vb::twips(60), vb::twips(60));
    layout->addWidget(lblTitle);
    layout->addWidget(grdResultFormat, 1);
    setFixedSize(vb::twips(3975), vb::twips(3405));

    connectGuarded(grdResultFormat, &vb::FlexGrid::DblClick, &frmResultFormat::grdResultFormat_DblClick);
    // A format is a choice: Enter or Space on the current row opens it as a double-click does.
    connect(grdResultFormat, &vb::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii != vb::vbKeyReturn && keyAscii != vb::vbKeySpace) return;
        keyAscii = 0;
        guarded([this] { grdResultFormat_DblClick(); });
    });
}

void frmResultFormat::Form_Load() {
    const db::Recordset formats = results::ResultFormats();
    if (formats.isEmpty()) return;
    grdResultFormat->bind(formats);
    // Only the names show: the row-header and code columns and the header row are hidden.
    grdResultFormat->setColWidth(0, 1);
    grdResultFormat->setColWidth(1, 1);
    grdResultFormat->setColWidth(2, 4500);
    grdResultFormat->setRowHeight(0, 1);
    grdResultFormat->setRow(1);
    grdResultFormat->setFocus();
}

void frmResultFormat::grdResultFormat_DblClick() {
    const QString code = grdResultFormat->TextMatrix(grdResultFormat->Row(), 1);
    results::OpenAndRecord(code, CurrentResultRequestNum, this, results::ResultWindows::SheetsOnly);
}
