#include "results/roads/frmResultsFile.h"

#include "common/Globals.h"
#include "results/roads/Failures.h"
#include "results/roads/ResultRegister.h"
#include "results/roads/TitleBand.h"
#include "shell/frmColorScheme.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum Col { colRequestNum = 1, colFormType = 9 };
}

frmResultsFile::frmResultsFile(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmResultsFile"));
    setWindowTitle(QStringLiteral("Results File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblTitle = results::TitleBand(this, QStringLiteral("Patient's Results File    "));
    lblName = new QLabel(QStringLiteral("Patient's Name"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont nameFont = lblName->font();
    nameFont.setBold(true);
    lblName->setFont(nameFont);

    grdTable = new vb::FlexGrid(this);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTable->installEventFilter(this);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSelect, cmdClose}) b->setAutoDefault(false);

    auto* frame = new QGroupBox(QStringLiteral("Exam List"), this);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(grdTable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblName);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setFixedSize(vb::twips(7830), vb::twips(5865));

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(grdTable, &vb::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
}

QString frmResultsFile::FormType() const { return ResultFormType; }

void frmResultsFile::Form_Load() {
    valid_ = false;
    lblName->setText(patientName_);
    cmdSelect->setEnabled(false);
    results::reportingFailures([this] {
        grdTable->bind(results::PatientResults(hospNum_));
        // The request-number column stays hidden; the format-code column keeps its width.
        static const int widths[] = {300, 0, 1500, 1500, 4000};
        for (int c = 0; c < 5; ++c) grdTable->setColWidth(c, widths[c]);
        cmdSelect->setEnabled(grdTable->Rows() > 1);
    });
}

void frmResultsFile::showEvent(QShowEvent* e) {
    vb::Form::showEvent(e);
    ColorScheme::Apply(this, lblTitle, lblTitle);
}

void frmResultsFile::cmdSelect_Click() {
    const int row = grdTable->Row();
    if (row < 1 || row >= grdTable->Rows()) return;
    resultCode_ = grdTable->TextMatrix(row, colRequestNum);
    ResultFormType = grdTable->TextMatrix(row, colFormType);
    valid_ = true;
    accept();
}

void frmResultsFile::cmdClose_Click() {
    valid_ = false;
    reject();
}

bool frmResultsFile::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grdTable && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdSelect->isEnabled()) {
            cmdSelect_Click();
            return true;
        }
    }
    return vb::Form::eventFilter(watched, e);
}
