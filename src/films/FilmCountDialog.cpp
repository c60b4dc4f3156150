/*
 * Builds the shared films dialog and runs one showing of it: Form_Load clears the validity flag
 * and the count grid, reads the request through FilmRecords and shows it, and Save turns the seven
 * grid rows into counts_ before closing with Accepted. Close, Escape and the close box all pass
 * through cmdClose_Click, which clears valid_, so a caller reads Valid, the Film accessors and
 * LoadedFilms after the dialog has closed. The connection is only read here.
 */
#include "films/FilmCountDialog.h"

#include "common/FilmCountGrid.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/TitleBand.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace films {
namespace {

// The upper bound is the largest value a short, the type of each Film accessor, can hold.
const QString kNotWhole = QStringLiteral("The number of films must be a whole number from 0 to 32767.");

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

FilmCountDialog::FilmCountDialog(db::Connection& connection, FilmRecord kind, const QString& objectName,
                                 const QString& title, const QString& countHeading, QWidget* parent)
    : vb::Form(parent), conn_(connection), kind_(kind) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* band = new vb::TitleBand(this, title);
    lblTitle = band->title();

    lblLastName = namedLabel(this, "lblLastName", {});
    lblFirstName = namedLabel(this, "lblFirstName", {});
    lblMiddleName = namedLabel(this, "lblMiddleName", {});
    lblRequest = namedLabel(this, "lblRequest", {});
    lblHospital = namedLabel(this, "lblHospital", {});
    lblAdmission = namedLabel(this, "lblAdmission", {});
    lblExamID = namedLabel(this, "lblExamID", {});
    lblExam = namedLabel(this, "lblExam", {});

    auto* patient = new QGroupBox(QStringLiteral("Patient Info"), this);
    auto* names = new QHBoxLayout(patient);
    names->addWidget(lblLastName);
    names->addWidget(lblFirstName);
    names->addWidget(lblMiddleName);
    auto* file = new QGroupBox(QStringLiteral("File Info"), this);
    auto* numbers = new QGridLayout(file);
    numbers->addWidget(new QLabel(QStringLiteral("Request #"), file), 0, 0);
    numbers->addWidget(lblRequest, 0, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Hospital #"), file), 1, 0);
    numbers->addWidget(lblHospital, 1, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Admission #"), file), 2, 0);
    numbers->addWidget(lblAdmission, 2, 1);

    // The grid object owns the table and the floating entry box; the dialog keeps direct pointers
    // to both for its callers.
    countGrid_ = new FilmCountGrid(this, countHeading, FilmCountGrid::Typing::DigitsOnly);
    grdTable = countGrid_->grid();
    txtEntry = countGrid_->entry();

    auto* films = new QGroupBox(QStringLiteral("Films"), this);
    auto* inFilms = new QVBoxLayout(films);
    auto* exam = new QHBoxLayout;
    exam->addWidget(new QLabel(QStringLiteral("Exam:"), films));
    exam->addWidget(lblExamID);
    exam->addWidget(lblExam, 1);
    inFilms->addLayout(exam);
    inFilms->addWidget(grdTable);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Neither button becomes the default when it takes focus, so Enter typed in the count box does
    // not press Save or Close.
    for (QPushButton* b : {cmdSave, cmdClose}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &FilmCountDialog::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FilmCountDialog::cmdClose_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(patient);
    layout->addWidget(file);
    layout->addWidget(films);
    layout->addLayout(buttons);
    resize(420, 520);
}

void FilmCountDialog::Form_Load() {
    // Cleared at each showing, so a Save from an earlier showing does not count for this one.
    valid_ = false;
    countGrid_->reset();
    RequestFilms request;
    // read holds guarded's result; a request left at its default value is shown with placeholders
    // by showRequest.
    const bool read = guarded([&] { request = FilmRecords(conn_).load(kind_, requestNum_); });
    showRequest(request);
    countGrid_->moveTo(1);  // the first count takes the typing
    // Only a request the database knows gets film counts.
    cmdSave->setEnabled(read && request.Found);
}

void FilmCountDialog::showRequest(const RequestFilms& request) {
    const QString placeholder = QStringLiteral("99999");
    // Not found: the number fields show 99999 and the name fields upper-case captions, so a
    // missing request is visible as such.
    lblHospital->setText(request.Found ? request.HospNum : placeholder);
    lblRequest->setText(request.Found ? request.RequestNum : placeholder);
    lblAdmission->setText(request.Found ? request.IDNum : placeholder);
    lblExamID->setText(request.Found ? request.Code : placeholder);
    lblLastName->setText(request.Found ? request.LastName : QStringLiteral("LAST NAME"));
    lblFirstName->setText(request.Found ? request.FirstName : QStringLiteral("FIRST NAME"));
    lblMiddleName->setText(request.Found ? request.MiddleName : QStringLiteral("MIDDLE NAME"));
    lblExam->setText(request.Found ? request.Description : QStringLiteral("EXAM DESCRIPTION"));
    // The loaded counts are kept even for a request that was not found, while the grid rows are
    // filled only for a found one; row r holds count r-1, so row 1 is film size 1.
    loaded_ = ReadFilmCounts(request.Counts);
    if (!request.Found) return;
    for (int r = 1; r <= 7; ++r) countGrid_->setCount(r, request.Counts[size_t(r - 1)]);
}

void FilmCountDialog::cmdSave_Click() {
    // When refuseLostKeys returns true the save stops before any row is read.
    if (countGrid_->refuseLostKeys()) return;
    FilmCounts counts{};
    for (int r = 1; r <= 7; ++r) {
        const auto count = ReadFilmCount(countGrid_->count(r));
        // The first row that is not a whole count stops the save with a message and the cursor on
        // that row; counts_ and valid_ keep their earlier values.
        if (!count) {
            vb::MsgBox(kNotWhole, vb::vbExclamation);
            countGrid_->moveTo(r);
            return;
        }
        counts[size_t(r - 1)] = *count;
    }
    // Only a full set of seven good counts replaces counts_.
    counts_ = counts;
    valid_ = true;
    accept();
}

void FilmCountDialog::cmdClose_Click() {
    valid_ = false;
    // The base reject is called by name because reject in this class calls back into this method.
    vb::Form::reject();
}

// Routes Escape and the close box through Close, so valid_ is cleared on every way out but Save.
void FilmCountDialog::reject() { cmdClose_Click(); }

}  // namespace films
