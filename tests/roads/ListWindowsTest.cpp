// Every list window of the program, opened on the demo register as a clerk opens it: no heading is
// a statement's raw column name or blank, and no value is cut (a column is as wide as the text it
// shows needs in the list's font, or, where the screen is too narrow, the list scrolls sideways).
#include "assessment/frmAssessStatus.h"
#include "assessment/frmPatientList.h"
#include "assessment/frmScheduling.h"
#include "cash/frmCashList.h"
#include "cash/frmVerifySlip.h"
#include "common/Globals.h"
#include "films/frmRequestFile.h"
#include "films/frmRequestMaster.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/frmRegisteredOPD.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "masters/frmFileNumbers.h"
#include "masters/frmInterpretBuild.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmTransaction.h"
#include "results/formatted/frmPrevious.h"
#include "results/free/frmVerificationList.h"
#include "results/roads/frmResultFormat.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"
#include "vb/FlexGrid.h"
#include "vb/ListForm.h"

#include <QApplication>
#include <QComboBox>
#include "vb/DateBox.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A heading that is a store's identifier rather than words: joined words ("AdmNum", "SectionID",
// "Lastname", "RoomID"), an underscore, or nothing at all.
bool rawHeading(const QString& heading) {
    const QString h = heading.trimmed();
    if (h.isEmpty()) return true;
    if (h.contains(QLatin1Char(' '))) return false;
    static const QRegularExpression joined(QStringLiteral("[a-z][A-Z]|[A-Z]{2}[a-z]|_"));
    static const QRegularExpression gluedWord(QStringLiteral("^\\w+(num|id|name|desc|date)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return joined.match(h).hasMatch() || gluedWord.match(h).hasMatch();
}

struct Seen {
    QStringList raw;  // raw or blank headings of shown columns
    QStringList cut;  // shown values (or headings) wider than their column
    int rows = 0;     // data rows with a value
};

// Looks at every shown column of a list.
Seen look(vb::FlexGrid* g) {
    Seen seen;
    QFont bold = g->font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    const QFontMetrics heads(g->horizontalHeader()->font());
    const int screenWide = g->screen()->availableGeometry().width() * 9 / 10;
    const bool headed = g->horizontalHeader()->isVisible();
    std::vector<bool> filled(size_t(std::max(0, g->Rows())), false);
    for (int c = g->FixedCols(); c < g->Cols(); ++c) {
        const int view = c - g->FixedCols();
        if (g->isColumnHidden(view) || g->columnWidth(view) <= 1) continue;
        const int room = g->columnWidth(view);
        // A value longer than the screen shows as far as the screen allows, the list scrolling.
        const bool screenFull = room >= screenWide && g->horizontalScrollBar()->maximum() > 0;
        const QString heading = g->TextMatrix(0, c);
        if (headed && rawHeading(heading)) seen.raw << QStringLiteral("%1:'%2'").arg(c).arg(heading);
        if (headed && heads.horizontalAdvance(heading.trimmed()) > room && !screenFull) seen.cut << heading;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            const QString text = g->TextMatrix(r, c);
            if (text.isEmpty()) continue;
            filled[size_t(r)] = true;
            if (cells.horizontalAdvance(text) > room && !screenFull) seen.cut << text;
        }
    }
    seen.rows = int(std::count(filled.begin(), filled.end(), true));
    // The columns together fit the list's view, or the list scrolls sideways to them (a window
    // already on the screen keeps its size when its list loads again; one as wide as the screen
    // can grow no more).
    int columnsWide = 0;
    for (int c = 0; c < g->horizontalHeader()->count(); ++c)
        if (!g->isColumnHidden(c)) columnsWide += g->columnWidth(c);
    const bool windowScreenWide = g->window()->frameGeometry().width() >= g->screen()->availableGeometry().width();
    const bool scrolls = g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (columnsWide > g->viewport()->width() && !windowScreenWide && !scrolls)
        seen.cut << QStringLiteral("columns %1 wide in a view of %2 in a window of %3")
                        .arg(columnsWide)
                        .arg(g->viewport()->width())
                        .arg(g->window()->frameGeometry().width());
    return seen;
}

template <class W>
vb::FlexGrid* gridOf(W& w, const char* name) {
    auto* g = w.template findChild<vb::FlexGrid*>(QString::fromLatin1(name));
    EXPECT_NE(g, nullptr) << name;
    return g;
}

class ListWindows : public ::testing::Test {
protected:
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

struct ListCase {
    const char* window;
    // Opens the window on the demo register, brings its list to rows, gives the list.
    std::function<vb::FlexGrid*(std::unique_ptr<QWidget>& holder)> open;
};

template <class W, class... Inputs>
W* shown(std::unique_ptr<QWidget>& holder, const Inputs&... inputs) {
    auto* w = new W(inputs...);
    holder.reset(w);
    w->show();
    QApplication::processEvents();
    return w;
}

}  // namespace

TEST_F(ListWindows, NoListShowsARawColumnNameOrCutsAValue) {
    const std::vector<ListCase> cases = {
        {"Request Forms", [](auto& h) { return gridOf(*shown<frmTransaction>(h), "grdList"); }},
        {"Pending Requests", [](auto& h) { return gridOf(*shown<frmNursingRequest>(h), "grdRequest"); }},
        {"Verification search",
         [](auto& h) {
             auto* w = shown<frmVerificationList>(h);
             w->cmdSearch->click();  // every patient
             return w->grdVerify;
         }},
        {"Assessment Status", [](auto& h) { return gridOf(*shown<frmAssessStatus>(h), "grdTable"); }},
        {"Listing (cash)", [](auto& h) { return gridOf(*shown<frmCashList>(h), "grdResult"); }},
        {"Slip Verification",
         [](auto& h) {
             auto* w = shown<frmVerifySlip>(h);
             support::typeInto(w->txtRefNum, QStringLiteral("C1021W"));
             support::pressKey(w->txtRefNum, Qt::Key_Return);
             return w->grdSlip;
         }},
        {"Scheduling",
         [](auto& h) {
             auto* w = shown<assessment::frmScheduling>(h);
             w->template findChild<vb::DateBox*>(QStringLiteral("dtDate"))->setDate(QDate(2024, 10, 18));
             w->template findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
             return gridOf(*w, "grdSchedule");
         }},
        {"Interpretation", [](auto& h) { return gridOf(*shown<frmInterpretBuild>(h), "grdTable"); }},
        {"Previous Results",
         [](auto& h) {
             return gridOf(*shown<frmPrevious>(h, QStringLiteral("000104512")), "grdList");
         }},
        {"Patient List",
         [](auto& h) {
             auto* w = new frmPatientList;
             h.reset(w);
             w->setListOption(4);
             w->show();
             QApplication::processEvents();
             return gridOf(*w, "flexMSHList");
         }},
        {"Search Requests",
         [](auto& h) {
             auto* w = new frmSearchRequest;
             h.reset(w);
             w->setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"),
                                  {db::slot(QStringLiteral("@A")), QStringLiteral("WC"), db::slot(QStringLiteral("@B"))}));
             w->show();
             QApplication::processEvents();
             return w->grdTable;
         }},
        {"Registered Outpatients", [](auto& h) { return shown<frmRegisteredOPD>(h)->grdTable; }},
        {"Result Inquiry",
         [](auto& h) {
             auto* w = shown<frmResultMaster>(h);
             support::pressKey(w->txtSearch, Qt::Key_Return);
             return w->grdTable;
         }},
        {"Results File",
         [](auto& h) {
             auto* w = new frmResultsFile;
             h.reset(w);
             w->setHospNum(QStringLiteral("000104512"));
             w->show();
             QApplication::processEvents();
             return gridOf(*w, "grdTable");
         }},
        {"Revenue Codes",
         [](auto& h) {
             auto* w = new frmSearch;
             h.reset(w);
             w->setSearchCaption(QStringLiteral("Revenue Codes"));
             w->setQuery(clsRadioRevenueCode::SearchQuery());
             w->show();
             QApplication::processEvents();
             return w->grdDispWindow;
         }},
        {"File Numbers Used", [](auto& h) { return gridOf(*shown<frmFileNumbers>(h), "grdTable"); }},
        {"Request Inquiry",
         [](auto& h) {
             auto* w = shown<frmRequestMaster>(h);
             auto* box = w->template findChild<QLineEdit*>(QStringLiteral("txtSearch"));
             if (box) support::pressKey(box, Qt::Key_Return);
             return gridOf(*w, "grdTable");
         }},
        {"Requests File",
         [](auto& h) {
             auto* w = new frmRequestFile;
             h.reset(w);
             w->setHospNum(QStringLiteral("000104512"));
             w->show();
             QApplication::processEvents();
             return gridOf(*w, "grdTable");
         }},
        {"Result Format", [](auto& h) { return shown<frmResultFormat>(h, QStringLiteral("2006"))->grdResultFormat; }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> holder;
        vb::FlexGrid* g = c.open(holder);
        ASSERT_NE(g, nullptr);
        const Seen seen = look(g);
        EXPECT_GT(seen.rows, 0) << "the demo register lists rows here";
        EXPECT_TRUE(seen.raw.isEmpty()) << seen.raw.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(seen.cut.isEmpty()) << seen.cut.join(QStringLiteral(" | ")).toStdString();
        holder->close();
    }
    EXPECT_TRUE(dlg.messages().empty());
}

// How a store's names read as headings.
// A patient with no earlier result: the list is empty, and its headings still say what it would
// list (no blank heading row with one empty cell).
TEST_F(ListWindows, AnEmptyPreviousResultsListStillShowsItsHeadings) {
    std::unique_ptr<QWidget> holder;
    vb::FlexGrid* g = gridOf(*shown<frmPrevious>(holder, QStringLiteral("000104520")), "grdList");
    ASSERT_NE(g, nullptr);
    const Seen seen = look(g);
    EXPECT_EQ(seen.rows, 0);
    EXPECT_TRUE(seen.raw.isEmpty()) << seen.raw.join(QStringLiteral(", ")).toStdString();
    int headed = 0;
    for (int c = g->FixedCols(); c < g->Cols(); ++c)
        if (!g->isColumnHidden(c - g->FixedCols()) && g->columnWidth(c - g->FixedCols()) > 1 && !g->TextMatrix(0, c).trimmed().isEmpty())
            ++headed;
    EXPECT_GE(headed, 3) << "the list shows no headings";
    holder->close();
}

TEST(ListHeadings, StoreNamesReadAsWords) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"AdmNum", "Admission No."},      {"SectionID", "Section ID"},   {"HospNum", "Hospital No."},
        {"Lastname", "Last Name"},        {"IDNum", "ID No."},           {"RoomID", "Room ID"},
        {"ItemDesc", "Item Description"}, {"ORNumber", "O.R. Number"},   {"TransDate", "Transaction Date"},
        {"Amount", "Amount"},             {"Examination", "Examination"}, {"File Num", "File No."},
        {"RequestDate", "Request Date"},  {"Last Name", "Last Name"},    {"DOCTOR_ID", "DOCTOR ID"},
    };
    for (const auto& [name, heading] : cases) {
        EXPECT_EQ(ListForm::readableHeading(QString::fromLatin1(name)), QString::fromLatin1(heading)) << name;
        EXPECT_FALSE(rawHeading(ListForm::readableHeading(QString::fromLatin1(name)))) << name;
    }
}
