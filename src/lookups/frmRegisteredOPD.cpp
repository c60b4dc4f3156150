#include "frmRegisteredOPD.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "shell/frmColorScheme.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmRegisteredOPD::frmRegisteredOPD(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRegisteredOPD"));
    setWindowTitle(QStringLiteral("Registered Outpatients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    lblLabel0 = make(new QLabel(QStringLiteral("Registered Outpatients"), this), "lblLabel0");
    lblLabel0->setAutoFillBackground(true);
    QFont band = lblLabel0->font();
    band.setBold(true);
    band.setPointSizeF(band.pointSizeF() + 4);
    lblLabel0->setFont(band);
    lblLabel0->setMinimumHeight(vb::twips(500));
    cmbSearch = make(new QComboBox(this), "cmbSearch");
    txtSearch = make(new QLineEdit(this), "txtSearch");
    chkCurrent = make(new QCheckBox(QStringLiteral("Current Registration Only"), this), "chkCurrent");
    chkCurrent->setChecked(true);
    grdTable = make(new vb::FlexGrid(this), "grdTable");
    cmdSelect = make(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdClose = make(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    cmdSelect->setEnabled(false);

    auto* searchFrame = new QGroupBox(this);
    auto* searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(chkCurrent);
    auto* listFrame = new QGroupBox(QStringLiteral("Patient List"), this);
    auto* inList = new QVBoxLayout(listFrame);
    inList->addWidget(grdTable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel0);
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame, 1);
    layout->addLayout(buttons);
    setFixedSize(vb::twips(9210), vb::twips(7050));

    txtSearch->installEventFilter(this);
    grdTable->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int pos = txtSearch->cursorPosition();
        txtSearch->setText(upper);
        txtSearch->setCursorPosition(pos);
    });
    connect(chkCurrent, &QCheckBox::clicked, this, [this] {
        try {
            runSearch();
        } catch (const db::Error& err) {
            vb::MsgBox(err.message(), vb::vbExclamation);
        }
    });
    connect(grdTable, &vb::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled()) selectCurrent();
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { selectCurrent(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
}

frmRegisteredOPD::~frmRegisteredOPD() = default;

db::Statement frmRegisteredOPD::spOutpatient(const QString& current, const QString& searchType, const QString& searchText) {
    return db::proc(QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD"), {current, searchType, searchText});
}

void frmRegisteredOPD::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        resultCode_.clear();
        valid_ = false;
        cmbSearch->clear();
        cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
        cmbSearch->setCurrentIndex(0);
        txtSearch->setText(patientRecord_);
        try {
            runSearch();
        } catch (const db::Error& err) {
            vb::MsgBox(err.message(), vb::vbExclamation);
        }
    }
    ColorScheme::Apply(this, lblLabel0, lblLabel0);
    QTimer::singleShot(0, this, [this] { txtSearch->setFocus(); });
}

void frmRegisteredOPD::runSearch() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::Recordset rs;
    try {
        rs = SQLConnection().open(spOutpatient(chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                               QString::number(cmbSearch->currentIndex()), txtSearch->text().trimmed()));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    if (rs.isEmpty()) {
        // Down to the header and one empty row.
        grdTable->setRows(2);
        grdTable->Clear();
        layoutGrid();
    } else {
        grdTable->bind(rs);
        layoutGrid();
        cmdSelect->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
}

void frmRegisteredOPD::layoutGrid() {
    static const int widths[] = {200, 1000, 2000, 2000, 2000, 1500};
    static const char* const headers[] = {"", "Adm #", "Last Name", "First Name", "Middle Name", "Adm. Date"};
    grdTable->setCols(6);
    for (int c = 0; c < 6; ++c) {
        grdTable->setColWidth(c, widths[c]);
        grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    cmdSelect->setEnabled(false);
}

bool frmRegisteredOPD::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        valid_ = false;
        reject();
        return true;
    }
    if (watched == txtSearch) {
        if (enter) {
            try {
                runSearch();
            } catch (const db::Error& err) {
                vb::MsgBox(err.message(), vb::vbExclamation);
            }
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            grdTable->setRow(1);
            grdTable->setFocus();
            return true;
        }
    } else if (watched == grdTable && enter) {
        if (cmdSelect->isEnabled()) selectCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmRegisteredOPD::selectCurrent() {
    const int row = grdTable->Row();
    if (row < 1 || row >= grdTable->Rows()) return;
    resultCode_ = grdTable->TextMatrix(row, 1);
    valid_ = true;
    accept();
}
