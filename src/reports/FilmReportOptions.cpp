/*
 * Builds the borrowed-films and returned-films option dialogs from one base. Each subclass passes
 * a title, band text, template and a list of (index, caption) pairs. The constructor makes one
 * radio button per pair, stores it at optSort[index], and lays the buttons out in list order.
 * Form_Load checks slot 0. View finds the checked slot and prints the template, turning the slot's
 * index into a sort letter.
 */
#include "reports/FilmReportOptions.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "reports/ReportDialogLayout.h"

#include <QPushButton>
#include <QRadioButton>

FilmReportOptions::FilmReportOptions(QWidget* parent, const char* name, const QString& title, const QString& band,
                                     const QString& templateFile, const std::vector<std::pair<int, QString>>& options)
    : vb::Form(parent), title_(title), templateFile_(templateFile) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title + QStringLiteral(" Options"));
    std::vector<QRadioButton*> shown;
    for (const auto& [index, caption] : options) {
        auto* option = new QRadioButton(caption, this);
        option->setObjectName(QStringLiteral("optSort%1").arg(index));
        // The index, not the list position, picks the slot: frmReturnReport lists 7, 8 and 9
        // before 3, so slot order and screen order differ. Every index must be below 10, the size
        // of optSort.
        optSort[size_t(index)] = option;
        shown.push_back(option);
    }
    const reports::DialogButtons buttons = reports::LayOutOptions(this, band, QStringLiteral("Arrange report according to:"), shown);
    cmdView = buttons.first;
    cmdClose = buttons.second;
    // Only View is connected here; LayOutOptions already wires Close to reject.
    connectGuarded(cmdView, &QPushButton::clicked, &FilmReportOptions::cmdView_Click);
}

// Both subclasses list index 0, so slot 0 holds a button when the form loads.
void FilmReportOptions::Form_Load() { optSort[0]->setChecked(true); }

void FilmReportOptions::cmdView_Click() {
    // The buttons share one frame and are auto-exclusive, so at most one is checked. Null slots
    // for unused indexes are skipped.
    for (size_t i = 0; i < optSort.size(); ++i) {
        if (optSort[i] && optSort[i]->isChecked()) {
            // The slot index becomes a letter: 0 gives "A", 3 (Borrower) gives "D", 9 gives "J".
            ViewFilms(QString(QChar(char16_t(u'A' + i))), optSort[i]->text());
            return;
        }
    }
}

void FilmReportOptions::ViewFilms(const QString& sortLetter, const QString& caption) {
    NamedReport print;
    print.ReportFile = templateFile_;
    // Example: "Borrowed Films Report (Borrower)".
    print.WindowCaption = title_ + QStringLiteral(" (") + caption + QStringLiteral(")");
    print.Parameters = {{QStringLiteral("HOSPITAL"), session().HospitalName},
                        {QStringLiteral("ADDRESS"), session().HospitalAddress},
                        {QStringLiteral("USERID"), session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString()},
                        {QStringLiteral("@REVENUEID"), session().DeptRevenueID},
                        {QStringLiteral("@SORTTYPE"), sortLetter}};
    ModFunc(SQLConnection()).PrintReport(print);
}

// The trailing spaces in the band text keep it off the right edge, since LayOutOptions
// right-aligns the band.
frmBorrowReport::frmBorrowReport(QWidget* parent)
    : FilmReportOptions(parent, "frmBorrowReport", QStringLiteral("Borrowed Films Report"), QStringLiteral("Borrowed Films Report     "),
                        QStringLiteral("BorrowedFilms.rpt"),
                        {{0, QStringLiteral("Patient Name")},
                         {1, QStringLiteral("Examination")},
                         {2, QStringLiteral("Result Date")},
                         {3, QStringLiteral("Borrower")},
                         {4, QStringLiteral("Date Borrowed")},
                         {5, QStringLiteral("Location")},
                         {6, QStringLiteral("Encoder")}}) {}

// The return-only options 7, 8 and 9 sit after Result Date on screen and sort by the letters "H",
// "I" and "J".
frmReturnReport::frmReturnReport(QWidget* parent)
    : FilmReportOptions(parent, "frmReturnReport", QStringLiteral("Returned Films Report"), QStringLiteral("Returned Films Report     "),
                        QStringLiteral("ReturnedFilms.rpt"),
                        {{0, QStringLiteral("Patient Name")},
                         {1, QStringLiteral("Examination")},
                         {2, QStringLiteral("Result Date")},
                         {7, QStringLiteral("Returned by")},
                         {8, QStringLiteral("Date Returned")},
                         {9, QStringLiteral("Encoder (Return)")},
                         {3, QStringLiteral("Borrower")},
                         {4, QStringLiteral("Date Borrowed")},
                         {5, QStringLiteral("Location")},
                         {6, QStringLiteral("Encoder (Borrow)")}}) {}
