#include "frmSearchRequest.h"

#include "TemplateFill.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "shell/frmColorScheme.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSearchRequest::frmSearchRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchRequest"));
    setWindowTitle(QStringLiteral("Search Requests"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    lblCaption = make(new QLabel(this), "lblCaption");
    lblCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCaption->setAutoFillBackground(true);
    QFont band = lblCaption->font();
    band.setBold(true);
    band.setPointSizeF(band.pointSizeF() + 4);
    lblCaption->setFont(band);
    lblCaption->setMinimumHeight(vb::twips(600));
    cmbSearch = make(new QComboBox(this), "cmbSearch");
    txtSearch = make(new QLineEdit(this), "txtSearch");
    cmdSearch = make(new QPushButton(QStringLiteral("Search"), this), "cmdSearch");
    grdTable = make(new vb::FlexGrid(this), "grdTable");
    grdTable->setRows(1);
    cmdSelect = make(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdClose = make(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    for (QPushButton* b : {cmdSearch, cmdSelect, cmdClose}) b->setAutoDefault(false);
    cmdSelect->setEnabled(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto* frame = new QGroupBox(QStringLiteral("Request List"), this);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(grdTable);
    inFrame->addWidget(new QLabel(QStringLiteral("Double-click on the patient you want to process."), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(searchRow);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setFixedSize(vb::twips(11700), vb::twips(6390));

    txtSearch->installEventFilter(this);
    grdTable->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int pos = txtSearch->cursorPosition();
        txtSearch->setText(upper);
        txtSearch->setCursorPosition(pos);
    });
    auto searchSafely = [this] {
        try {
            runSearch();
        } catch (const db::Error& err) {
            vb::MsgBox(err.message(), vb::vbExclamation);
        }
    };
    connect(cmdSearch, &QPushButton::clicked, this, searchSafely);
    connect(grdTable, &vb::FlexGrid::DblClick, this, [this] { selectCurrent(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { selectCurrent(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
}

frmSearchRequest::~frmSearchRequest() = default;

void frmSearchRequest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        valid_ = false;
        resultCode_.clear();
        cmbSearch->clear();
        cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Slip #")});
        cmbSearch->setCurrentIndex(0);
        lblCaption->setText(formTitle_ + QStringLiteral("     "));
        txtSearch->setText(criteria_);
        try {
            runSearch();
        } catch (const db::Error& err) {
            vb::MsgBox(err.message(), vb::vbExclamation);
        }
    }
    ColorScheme::Apply(this, lblCaption, lblCaption);
    QTimer::singleShot(0, this, [this] {
        if (txtSearch->isVisible()) txtSearch->setFocus();
    });
}

void frmSearchRequest::runSearch() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::Recordset rs;
    try {
        // "@A" takes the search mode (1 last name, 2 slip number), then "@B" the trimmed text.
        const db::Statement statement =
            fillSlots(query_, {{QStringLiteral("@A"), QString::number(cmbSearch->currentIndex() + 1)},
                               {QStringLiteral("@B"), txtSearch->text().trimmed()}});
        rs = SQLConnection().open(statement);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    // A search that finds nothing leaves the rows shown before.
    if (!rs.isEmpty()) grdTable->bind(rs);
    layoutGrid();
    cmdSelect->setEnabled(grdTable->Rows() > 1);
    QApplication::restoreOverrideCursor();
}

void frmSearchRequest::layoutGrid() {
    static const int widths[] = {200, 0, 1000, 1000, 1750, 1750, 1750, 0, 2000, 1500};
    static const char* const headers[] = {"", "", "Slip #", "Adm #", "Last Name", "First Name", "Middle Name", "Code",
                                          "Description", "Date"};
    grdTable->setCols(10);
    for (int c = 0; c < 10; ++c) {
        grdTable->setColWidth(c, widths[c]);
        if (c >= 2) grdTable->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
}

bool frmSearchRequest::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == txtSearch) {
        QTimer::singleShot(0, txtSearch, [box = txtSearch] { box->selectAll(); });
        return QDialog::eventFilter(watched, e);
    }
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
            grdTable->setFocus();
            return true;
        }
    } else if (watched == grdTable && enter) {
        selectCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmSearchRequest::selectCurrent() {
    const int row = grdTable->Row();
    if (row < 1 || row >= grdTable->Rows()) return;
    resultCode_ = grdTable->TextMatrix(row, 1);
    valid_ = true;
    accept();
}
