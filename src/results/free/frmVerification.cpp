/*
 * Shows, read-only, one result waiting for verification, filled only through ShowRow from a row of
 * the verification list. ShowRow keeps the searched last name and shown_ (the parts of the row the
 * store compares), then fills the boxes by 1-based position. cmdVerify_Click asks the store to
 * verify against shown_, reading the row again by the same last name. If the result changed
 * elsewhere, the view updates its fields and stays open; otherwise it closes.
 */
#include "results/free/frmVerification.h"

#include "common/ColorScheme.h"
#include "common/Globals.h"
#include "results/free/FreeResultStore.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/TitleBand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using results::LabelledBox;

frmVerification::frmVerification(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmVerification"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* band = new vb::TitleBand(this, QStringLiteral("Verification of Result"), QStringLiteral("Shape2"), QStringLiteral("Label13"));
    lblTitle = band->title();

    PatientBoxes::build(this);
    options.build(this);

    auto* exam = new QGroupBox(QStringLiteral("CT-Scan Information"), this);
    auto* examGrid = new QGridLayout(exam);
    txtTest = LabelledBox(this, examGrid, 0, 0, "txtTest", QStringLiteral("Test Taken"));
    txtCTNo = LabelledBox(this, examGrid, 0, 2, "txtCTNo", QStringLiteral("Exam. No."));
    txtNoFilm = LabelledBox(this, examGrid, 1, 2, "txtNoFilm", QStringLiteral("No. of Films"));
    txtDoctor = LabelledBox(this, examGrid, 1, 0, "txtDoctor", QStringLiteral("Attending Doctor"));
    txtRadio = LabelledBox(this, examGrid, 2, 0, "txtRadio", QStringLiteral("Radiologist"));

    auto* interpretation = new QGroupBox(this);
    auto* interpretationLayout = new QVBoxLayout(interpretation);
    lblResultDate = new QLabel(this);
    lblResultDate->setObjectName(QStringLiteral("lblResultDate"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Result Date :"), this));
    dateRow->addWidget(lblResultDate, 1);
    txtInterpret = new QPlainTextEdit(this);
    txtInterpret->setObjectName(QStringLiteral("txtInterpret"));
    // The text is never edited here. The fixed-width font keeps the typed layout of the
    // interpretation.
    txtInterpret->setReadOnly(true);
    txtInterpret->setFont(QFont(QStringLiteral("Courier New"), 9));
    interpretationLayout->addLayout(dateRow);
    interpretationLayout->addWidget(txtInterpret, 1);

    cmdVerify = new QPushButton(QStringLiteral("&Verify"), this);
    cmdVerify->setObjectName(QStringLiteral("cmdVerify"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Neither button becomes the default when it gets focus, so Enter does not press Verify by
    // accident.
    for (QPushButton* b : {cmdVerify, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdVerify);
    buttons->addWidget(cmdCancel);

    auto* options2 = new QHBoxLayout;
    options2->addWidget(options.civilFrame, 2);
    options2->addWidget(options.sexFrame, 1);
    options2->addWidget(birthFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(band);
    layout->addWidget(namesFrame);
    layout->addWidget(hospitalFrame);
    layout->addLayout(options2);
    layout->addWidget(exam);
    layout->addWidget(new QLabel(QStringLiteral("Interpretation :"), this));
    layout->addWidget(interpretation, 1);
    layout->addLayout(buttons);
    resize(vb::twips(9600), vb::twips(8400));

    ColorScheme::Follow(*this, band, lblTitle);
    connectGuarded(cmdVerify, &QPushButton::clicked, &frmVerification::cmdVerify_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmVerification::ShowRow(const QStringList& row, const QString& lastName) {
    lastName_ = lastName;
    // shown_ is derived from the whole row before any box is filled, and Verify compares against
    // it.
    shown_ = results::FreeResultStore::VerificationShown(row);
    // Positions are 1-based: at(1) is row[0], the hospital number. row.value gives an empty string
    // past the end, so a short row leaves the later boxes blank instead of failing.
    auto at = [&row](int position) { return row.value(position - 1); };
    txtHospNo->setText(at(1));
    txtTransNo->setText(at(2));
    txtSname->setText(at(3));
    txtFname->setText(at(4));
    txtMname->setText(at(5));
    // Positions 6 and 7 are joined, so code CT01 with description Head shows as "CT01 - Head".
    txtTest->setText(at(6) + QStringLiteral(" - ") + at(7));
    txtAdmNo->setText(at(8));
    txtTransDate->setText(results::DateText(at(9)));
    txtNoFilm->setText(at(10));
    txtRoomNo->setText(at(11));
    txtDoctor->setText(at(12));
    // Exactly "M" is a man; anything else is shown as a woman.
    (at(13) == QLatin1String("M") ? options.optSex[0] : options.optSex[1])->setChecked(true);
    txtBirth->setText(results::DateText(at(14)));
    options.setCivilStatus(at(15));
    txtAge->setText(at(16));
    txtAdmDate->setText(results::DateText(at(17)));
    txtInterpret->setPlainText(at(18));
    lblResultDate->setText(results::DateText(at(19)));
    txtRadio->setText(at(20));
}

void frmVerification::cmdVerify_Click() {
    // A row without a request number has no result to verify.
    if (!txtTransNo->text().trimmed().isEmpty()) {
        const results::FreeResultStore store(SQLConnection());
        const QString request = txtTransNo->text();
        // The re-read uses the same last name and request number, so the store can tell whether
        // the result still reads as this view shows it.
        const results::VerifyOutcome outcome = store.Verify(request, results::VerifyRoute::VerificationList, shown_,
                                                            [&] { return store.VerificationShown(lastName_, request); });
        const results::VerifiedNote note = store.NoteOfVerification(request, outcome);
        vb::MsgBox(note.text, note.icon);
        if (outcome.change.elsewhere()) {
            // Changed after it was shown: the view shows it as it stands now, for reading again.
            if (outcome.change.now.exists()) {
                // Replacing shown_ means a second Verify compares against what the view now shows.
                // If the result no longer exists, the boxes keep the old text.
                shown_ = outcome.change.now;
                txtInterpret->setPlainText(shown_.value(QStringLiteral("Interpretation")));
                lblResultDate->setText(results::DateText(shown_.value(QStringLiteral("Result Date"))));
                txtRadio->setText(shown_.value(QStringLiteral("Radiologist")));
            }
            return;
        }
    }
    // Reached after a verification that nothing elsewhere had changed, or for a row without a
    // request number.
    accept();
}
