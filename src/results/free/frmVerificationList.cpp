/*
 * Lists results waiting for verification, found by last name. cmdSearch_Click remembers the
 * searched text and shows the rows FreeResultStore::VerificationList returns. Double-clicking a
 * row copies its cells into a frmVerification, closes this list and shows that view modally,
 * passing the searched text so the view can find the row again. In the name box, Enter runs the
 * search and Down moves to the grid.
 */
#include "results/free/frmVerificationList.h"

#include "common/Globals.h"
#include "results/free/FreeResultStore.h"
#include "results/free/frmVerification.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"
#include "vb/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The list's fields; a search shows the returned columns under readable headings.
const std::vector<ListColumn> kColumns = {
    {}, {QStringLiteral("HospNum")}, {QStringLiteral("RequestNum")}, {QStringLiteral("Lastname")}, {QStringLiteral("Firstname")},
    {QStringLiteral("Middlename")}, {QStringLiteral("Code")}, {QStringLiteral("Description")},
};
// The layout before the first search: the design's headings, the name columns and the
// description padded wide.
const QStringList kDesignHeadings = {
    QStringLiteral("HospNum"),
    QStringLiteral("RequestNum"),
    QStringLiteral("Lastname                    "),
    QStringLiteral("Firstname                    "),
    QStringLiteral("Middlename                    "),
    QStringLiteral("Code"),
    QStringLiteral("Description                              "),
};

}  // namespace

frmVerificationList::frmVerificationList(QWidget* parent)
    : ListForm(QStringLiteral("frmVerificationList"), QStringLiteral("Search Mode"), QStringLiteral("grdVerify"), kColumns,
               parent) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    grdVerify = grid();
    setDesignHeadings(kDesignHeadings);

    auto* tabs = new QTabWidget(this);
    auto* searchPage = new QWidget(tabs);
    auto* searchFrame = new QGroupBox(searchPage);
    auto* searchRow = new QHBoxLayout(searchFrame);
    txtLastName = new QLineEdit(searchFrame);
    txtLastName->setObjectName(QStringLiteral("txtLastName"));
    cmdSearch = new QToolButton(searchFrame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(new QLabel(QStringLiteral("Enter Lastname"), searchFrame));
    searchRow->addWidget(txtLastName, 1);
    searchRow->addWidget(cmdSearch);
    (new QVBoxLayout(searchPage))->addWidget(searchFrame);
    tabs->addTab(searchPage, QStringLiteral("Search"));
    // The search tabs are inserted above the list only when ListForm's outer layout is a vertical
    // box.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, tabs);

    setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the patient you want to process."), 0xFF0000);
    QFont bold = font();
    bold.setBold(true);
    // The hint label created by setHint is looked up by its object name so it can be made bold.
    findChild<QLabel*>(QStringLiteral("lblHint"))->setFont(bold);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmVerificationList::reject);
    onChoose(&frmVerificationList::grdVerify_DblClick);
    connectGuarded(cmdSearch, &QToolButton::clicked, &frmVerificationList::cmdSearch_Click);
    // Typed letters become capitals on the keystroke.
    vb::typeInCapitals(txtLastName);
    // The filter on the name box handles Enter and Down, as eventFilter below shows.
    txtLastName->installEventFilter(this);
    resize(vb::twips(9000), vb::twips(6000));
    // The search comes first: the window opens with the name box taking the typing.
    vb::chainTabStops({txtLastName, cmdSearch, grdVerify, cmdClose});
    txtLastName->setFocus();
}

void frmVerificationList::cmdSearch_Click() {
    const vb::WaitCursor wait;
    // The text is stored before searching, whatever the search finds. The view later uses it to
    // find the same row again.
    searched_ = txtLastName->text();
    showRows(results::FreeResultStore(SQLConnection()).VerificationList(searched_));
}

void frmVerificationList::grdVerify_DblClick() {
    const int row = grdVerify->Row();
    // Before a search, or after one that found nothing, there is no result to open.
    if (!hasCurrentRow(QStringLiteral("RequestNum"))) return;
    QStringList values;
    // Each cell from column 1 on is copied in order, so grid column 1 becomes the view's position
    // 1. A row with fewer than 20 copied cells leaves the view's later boxes blank.
    for (int col = 1; col < grdVerify->Cols(); ++col) values << grdVerify->TextMatrix(row, col);
    // The view is parented to the list's parent, because the list closes before the view is shown.
    frmVerification view(parentWidget());
    view.ShowRow(values, searched_);
    // Accepting first closes the list, so when the view closes the user returns to the parent
    // window, not to the list.
    accept();
    vb::showModal(&view);
}

bool frmVerificationList::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtLastName && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs the search through the same guard as the button and is consumed, so the
            // dialog does not also act on it.
            guarded([this] { cmdSearch_Click(); });
            return true;
        }
        // Down moves into the grid only while the grid is visible; any other key goes on to
        // ListForm.
        if (key == Qt::Key_Down && grdVerify->isVisible()) {
            grdVerify->setFocus();
            return true;
        }
    }
    return ListForm::eventFilter(watched, e);
}
