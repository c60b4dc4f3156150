/*
 * Looks up one charge-slip number and lists its lines in a grid. The constructor builds the list
 * through ListForm with the columns from slipColumns, then puts a title band and a row with the
 * number box and its "..." button above the list. Enter in a filled box, or the button, runs
 * SearchSlip. SearchSlip asks ChargeSlipRecords for the slip and either keeps the recordset in
 * slip_ and hands it to showRows, or blanks the grid and shows NotFoundMessage. Closing drops the
 * kept recordset before the dialog is rejected.
 */
#include "cash/frmVerifySlip.h"

#include "cash/ChargeSlipRecords.h"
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

// The slip's lines under the headings and widths the slip verification has always had: the
// admission number, the code, the description, the quantity, the amount and the encoder.
std::vector<ListColumn> slipColumns() {
    // Column 0 has no field and no heading, only a width of 300; each of the other six maps a
    // recordset field to a heading and a width.
    return {{QString(), QString(), 300},
            {QStringLiteral("AdmNum"), QStringLiteral("ADM #. "), 1000},
            {QStringLiteral("Code"), QStringLiteral("CODE "), 1000},
            {QStringLiteral("Description"), QStringLiteral("DESCRIPTION "), 3000},
            {QStringLiteral("Quantity"), QStringLiteral("QUANTITY "), 1000},
            {QStringLiteral("Amount"), QStringLiteral("AMOUNT "), 1000},
            {QStringLiteral("Encoder"), QStringLiteral("ENCODER"), 1000}};
}

}  // namespace

frmVerifySlip::frmVerifySlip(QWidget* parent)
    : ListForm(QStringLiteral("frmVerifySlip"), QStringLiteral("Charge Slip Verification"), QStringLiteral("grdSlip"), slipColumns(),
               parent, Binding::TableOnly) {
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
    addAboveList(band);

    txtRefNum = new QLineEdit(this);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("..."));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Charge Slip #"), this));
    searchRow->addWidget(txtRefNum, 1);
    searchRow->addWidget(cmdSearch);
    addAboveList(searchRow);

    grdSlip = grid();
    grdSlip->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The kept recordset is released before the dialog closes, so a closed window holds no result.
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), [this] {
        slip_.reset();
        reject();
    });
    resize(vb::twips(9000), vb::twips(5500));

    // The "..." button searches even with an empty box; only the Enter path checks that the box
    // holds text.
    connectGuarded(cmdSearch, &QToolButton::clicked, &frmVerifySlip::SearchSlip);
    txtRefNum->installEventFilter(this);
}

void frmVerifySlip::Form_Load() {
    // Column 0 is given its width of 300 again before fitColumns runs.
    grdSlip->setColWidth(0, 300);
    fitColumns();
}

void frmVerifySlip::SearchSlip() {
    // The last result is dropped first, so a failed search leaves slip_ empty rather than still
    // holding the previous slip.
    slip_.reset();
    const QString typed = txtRefNum->text();
    db::Recordset rs = cash::ChargeSlipRecords(SQLConnection()).VerifySlip(typed);
    if (rs.eof()) {
        // The list empties, headings and all, as the slip verification always did.
        for (int r = 0; r < grdSlip->Rows(); ++r)
            for (int c = 0; c < grdSlip->Cols(); ++c) grdSlip->setTextMatrix(r, c, QString());
        vb::MsgBox(NotFoundMessage(typed), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    slip_ = rs;
    showRows(*slip_);
}

QString frmVerifySlip::NotFoundMessage(const QString& typed) {
    return QStringLiteral("Charge Slip # ") + typed + QStringLiteral(" does not exists.");
}

bool frmVerifySlip::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtRefNum && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed either way: with an empty box nothing runs, otherwise the search
            // does.
            if (!txtRefNum->text().isEmpty()) guarded([this] { SearchSlip(); });
            return true;
        }
    }
    return ListForm::eventFilter(watched, e);
}
