/*
 * Runs the shared modal list window. The constructor lays out the title, search box, row count and
 * Select/Close on the list skeleton. Form_Load fills the list from the starting text, and each
 * user edit of the search box re-runs the component's statement through runList. choose hands the
 * current row's code to acceptPick, and pick shows the window modally and reads the code back. The
 * listing helpers live here too.
 */
#include "ListWindow.h"

#include "db/Connection.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace components {

ListWindow::ListWindow(db::Connection& connection, StatementFor statementFor, QWidget* parent)
    : ListForm(QStringLiteral("ListWindow"), QString(), QStringLiteral("grdList"), {}, parent),
      connection_(connection),
      statementFor_(std::move(statementFor)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    grdList = grid();
    grdList->setSelectionBehavior(QAbstractItemView::SelectItems);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    lblTitle->setFont(f);
    addAboveList(lblTitle);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(txtSearch, 1);
    addAboveList(top);

    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    addToButtonRowStart(lblTotal);
    addToButtonRowStart(new QLabel(QStringLiteral("Total Records:"), this));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"), &ListWindow::choose);
    cmdSelect->setEnabled(false);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &ListWindow::giveUp);
    vb::sizeTwips(this, 9000, 6600);

    // The first callback picks the top row at once when there is one. The second moves into the
    // list, onto the top row when rows exist.
    watchSearchBox(
        txtSearch,
        [this] {
            if (rows_ <= 0) return;
            grdList->setRow(1);
            choose();
        },
        [this] {
            if (rows_ > 0) grdList->setRow(1);
            grdList->setFocus();
        });
    // Typed letters are taken in upper case, as the registers keep names.
    vb::typeInCapitals(txtSearch);
    // textEdited fires only on the user's edits, not on the setText in Form_Load, which runs the
    // list itself. This avoids a double query.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) { guarded([&] { runList(text); }); });
    onChoose(&ListWindow::choose);
}

ListWindow::~ListWindow() = default;

void ListWindow::setTitle(const QString& title) {
    setWindowTitle(title);
    lblTitle->setText(title);
}

void ListWindow::setColumns(std::vector<ListColumn> columns) {
    // An empty table binds by position, so all returned columns show. A given table binds its
    // columns by returned name.
    const Binding binding = columns.empty() ? Binding::ByPosition : Binding::ByName;
    setColumnTable(std::move(columns), binding);
}

int ListWindow::rowCount() const { return rows_; }

void ListWindow::runList(const QString& text) {
    {
        // The wait cursor lives only in this block, so it is gone before the button and the count
        // are updated.
        const vb::WaitCursor wait;
        const db::Recordset rs = connection_.open(statementFor_(text));
        rows_ = rs.recordCount();
        // Grid column 0 is a narrow leading column, so returned column n sits at grid column n +
        // 1. Row 0 is the header.
        grdList->setColWidth(0, 200);
        showRows(rs);
        if (rows_ > 0) {
            grdList->setRow(1);
            grdList->setCol(1);
        }
    }
    cmdSelect->setEnabled(rows_ > 0);
    // The stores give at most kListCap rows: a full list was cut, and the user is told so.
    lblTotal->setText(rows_ >= kListCap ? QStringLiteral("%1 (the list was cut: type more to narrow the search)").arg(rows_)
                                        : QString::number(rows_));
}

void ListWindow::Form_Load() {
    startPicking();
    txtSearch->setText(initialText_);
    guarded([this] { runList(initialText_); });
    widenToFit();
    // Focusing the box with its text selected lets the first keystroke replace the starting text.
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void ListWindow::choose() {
    // Row 0 is the header, so an empty list or a header-only position chooses nothing.
    if (rows_ <= 0 || grdList->Row() < 1) return;
    // For example, a codeField_ of 1 reads grid column 2, which holds the second returned column.
    acceptPick(grdList->TextMatrix(grdList->Row(), codeField_ + 1));
}

bool pick(ListWindow& window, QString& code) {
    vb::showModal(&window);
    // Leaving without a choice returns false and leaves `code` untouched.
    if (!window.Valid()) return false;
    code = window.ResultCode();
    return true;
}

}  // namespace components

#include "ListingSupport.h"

namespace components {

// Any digit anywhere makes it a number search. "A12" gives "#", while "DELA CRUZ" and an empty
// text give "N".
QString searchMode(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit()) return QStringLiteral("#");
    return QStringLiteral("N");
}

// Null gives an empty text, and a value that is no valid date gives its stored text unchanged.
QString dateText(const db::Recordset& rs, const QString& field) {
    if (rs.isNull(field)) return {};
    const QDateTime dt = rs.dateTime(field);
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : rs.text(field);
}

ListColumn column(const char* field, const char* heading, int twips, const char* format) {
    return {QString::fromLatin1(field), QString::fromLatin1(heading), twips, false, QString::fromLatin1(format)};
}

// The three name columns always come between the two groups. For example, ({FileNum}, {}) gives
// FileNum, LastName, FirstName, MiddleName.
std::vector<ListColumn> withNames(std::vector<ListColumn> before, const std::vector<ListColumn>& after) {
    before.push_back(column("LastName", "Last Name", 1200));
    before.push_back(column("FirstName", "First Name", 1200));
    before.push_back(column("MiddleName", "Middle Name", 1200));
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace components
