#include "cash/frmVerifySlip.h"

#include "cash/ChargeSlipRecords.h"
#include "cash/SlipWidgets.h"
#include "common/Globals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kHeadings[] = {"ADM #. ", "CODE ", "DESCRIPTION ", "QUANTITY ", "AMOUNT ", "ENCODER"};
constexpr int kColumnTwips[] = {300, 1000, 1000, 3000, 1000, 1000, 1000};

}  // namespace

frmVerifySlip::frmVerifySlip(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmVerifySlip"));
    setWindowTitle(QStringLiteral("Charge Slip Verification"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* band = new QLabel(QStringLiteral("Charge Slip Verification     "), this);
    band->setObjectName(QStringLiteral("lblTitle"));
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->setAutoFillBackground(true);
    QFont f = band->font();
    f.setBold(true);
    f.setItalic(true);
    band->setFont(f);
    vb::setBackColor(band, QColor(0x00, 0x00, 0xC0));
    vb::setForeColor(band, QColor(0xC0, 0xFF, 0xFF));
    band->setMinimumHeight(vb::twips(450));

    txtRefNum = new QLineEdit(this);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("..."));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Charge Slip #"), this));
    searchRow->addWidget(txtRefNum, 1);
    searchRow->addWidget(cmdSearch);

    grdSlip = new vb::FlexGrid(this);
    grdSlip->setObjectName(QStringLiteral("grdSlip"));
    grdSlip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSlip->setCols(7);
    grdSlip->setRows(2);
    grdSlip->setFixedRows(1);
    grdSlip->setFixedCols(1);
    for (int c = 0; c < 6; ++c) grdSlip->setTextMatrix(0, c + 1, QString::fromLatin1(kHeadings[c]));

    cmdClose = cash::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addLayout(searchRow);
    layout->addWidget(grdSlip, 1);
    layout->addLayout(buttons);
    resize(vb::twips(9000), vb::twips(5500));

    connectGuarded(cmdSearch, &QToolButton::clicked, &frmVerifySlip::SearchSlip);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        slip_.reset();
        reject();
    });
    txtRefNum->installEventFilter(this);
}

void frmVerifySlip::Form_Load() {
    for (int c = 0; c < int(std::size(kColumnTwips)); ++c) grdSlip->setColWidth(c, kColumnTwips[c]);
}

void frmVerifySlip::SearchSlip() {
    slip_.reset();
    const QString typed = txtRefNum->text();
    db::Recordset rs = cash::ChargeSlipRecords(SQLConnection()).VerifySlip(typed);
    if (rs.eof()) {
        for (int r = 0; r < grdSlip->Rows(); ++r)
            for (int c = 0; c < grdSlip->Cols(); ++c) grdSlip->setTextMatrix(r, c, QString());
        vb::MsgBox(NotFoundMessage(typed), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    slip_ = rs;
    grdSlip->bind(*slip_);
}

QString frmVerifySlip::NotFoundMessage(const QString& typed) {
    // A slip whose every line was cancelled exists all the same: say when and by whom.
    const db::Recordset cancelled = cash::ChargeSlipRecords(SQLConnection()).Cancellations(typed);
    if (typed.isEmpty() || cancelled.eof()) return QStringLiteral("Charge Slip # ") + typed + QStringLiteral(" does not exists.");
    const QDateTime when = cancelled.dateTime(QStringLiteral("CancelDate"));
    QString by = cancelled.text(QStringLiteral("CancelledBy")).trimmed();
    const QString name = cancelled.text(QStringLiteral("LastName")).trimmed();
    if (!name.isEmpty()) by = QStringLiteral("%1, %2 (%3)").arg(name, cancelled.text(QStringLiteral("FirstName")).trimmed(), by);
    return QStringLiteral("Charge Slip # %1 was cancelled%2%3: none of its lines stands.")
        .arg(typed.trimmed(),
             when.isValid() ? QStringLiteral(" on ") + when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString(),
             by.isEmpty() ? QString() : QStringLiteral(" by ") + by);
}

bool frmVerifySlip::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtRefNum && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!txtRefNum->text().isEmpty()) guarded([this] { SearchSlip(); });
            return true;
        }
    }
    return vb::Form::eventFilter(watched, e);
}
