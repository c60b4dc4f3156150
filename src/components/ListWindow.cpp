#include "ListWindow.h"

#include "db/Connection.h"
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
    : vb::Form(parent), connection_(connection), statementFor_(std::move(statementFor)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    lblTitle->setFont(f);
    auto* searchLabel = new QLabel(QStringLiteral("Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdList = new vb::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setEnabled(false);
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(txtSearch, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Records:"), this));
    bottom->addWidget(lblTotal);
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(top);
    layout->addWidget(grdList, 1);
    layout->addLayout(bottom);
    vb::sizeTwips(this, 9000, 6600);

    txtSearch->installEventFilter(this);
    grdList->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typed letters are taken in upper case, as the registers keep names.
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = txtSearch->cursorPosition();
            txtSearch->setText(upper);
            txtSearch->setCursorPosition(pos);
        }
        guarded([&] { runList(upper); });
    });
    connect(grdList, &vb::FlexGrid::DblClick, this, [this] { choose(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        valid_ = false;
        reject();
    });
}

ListWindow::~ListWindow() = default;

void ListWindow::setTitle(const QString& title) {
    setWindowTitle(title);
    lblTitle->setText(title);
}

int ListWindow::rowCount() const { return rows_; }

void ListWindow::runList(const QString& text) {
    {
        const vb::WaitCursor wait;
        const db::Recordset rs = connection_.open(statementFor_(text));
        grdList->bind(rs);
        rows_ = rs.recordCount();
        showColumns(rs);
        grdList->setColWidth(0, 200);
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

void ListWindow::showColumns(const db::Recordset& rs) {
    if (columns_.empty()) return;
    constexpr int kTwipsPerPixel = 15;
    QAbstractItemView* view = grdList;  // the grid's content measure
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const int col = f + 1;
        const auto shown = std::find_if(columns_.begin(), columns_.end(), [&](const PickColumn& c) {
            return c.field.compare(rs.fieldName(f), Qt::CaseInsensitive) == 0;
        });
        if (shown == columns_.end()) {
            grdList->setColWidth(col, 0);
            continue;
        }
        grdList->setTextMatrix(0, col, shown->heading);
        grdList->setColFormat(col, shown->format);
        const int heading = grdList->horizontalHeader()->sectionSizeHint(f);
        const int content = rows_ > 0 ? view->sizeHintForColumn(f) : 0;
        const int fit = (std::max(heading, content) + 6) * kTwipsPerPixel;
        grdList->setColWidth(col, std::max(shown->twips, fit));
    }
}

void ListWindow::fitWindow() {
    if (columns_.empty()) return;
    int needed = grdList->verticalHeader()->isVisible() ? grdList->verticalHeader()->width() : 0;
    for (int c = 0; c < grdList->horizontalHeader()->count(); ++c)
        if (!grdList->isColumnHidden(c)) needed += grdList->columnWidth(c);
    needed += grdList->verticalScrollBar()->sizeHint().width() + 2 * grdList->frameWidth();
    const int extra = needed - grdList->width();
    if (extra <= 0) return;
    int width = this->width() + extra;
    if (const QScreen* s = screen()) width = std::min(width, s->availableGeometry().width());
    resize(width, height());
}

void ListWindow::Form_Load() {
    valid_ = false;
    resultCode_.clear();
    txtSearch->setText(initialText_);
    guarded([this] { runList(initialText_); });
    fitWindow();
    txtSearch->setFocus();
    txtSearch->selectAll();
}

bool ListWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return vb::Form::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Escape) {
        valid_ = false;
        reject();
        return true;
    }
    if (watched == txtSearch) {
        if (key->key() == Qt::Key_Down) {
            if (rows_ > 0) grdList->setRow(1);
            grdList->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (rows_ > 0) {
                grdList->setRow(1);
                choose();
            }
            return true;
        }
    } else if (watched == grdList && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        choose();
        return true;
    }
    return vb::Form::eventFilter(watched, e);
}

void ListWindow::choose() {
    if (rows_ <= 0 || grdList->Row() < 1) return;
    resultCode_ = grdList->TextMatrix(grdList->Row(), codeField_ + 1);
    valid_ = true;
    accept();
}

bool pick(ListWindow& window, QString& code) {
    vb::showModal(&window);
    if (!window.Valid()) return false;
    code = window.ResultCode();
    return true;
}

}  // namespace components

#include "ListingSupport.h"

namespace components {

QString searchMode(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit()) return QStringLiteral("#");
    return QStringLiteral("N");
}

QString dateText(const db::Recordset& rs, const QString& field) {
    if (rs.isNull(field)) return {};
    const QDateTime dt = rs.dateTime(field);
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : rs.text(field);
}

PickColumn column(const char* field, const char* heading, int twips, const char* format) {
    return {QString::fromLatin1(field), QString::fromLatin1(heading), twips, QString::fromLatin1(format)};
}

std::vector<PickColumn> withNames(std::vector<PickColumn> before, const std::vector<PickColumn>& after) {
    before.push_back(column("LastName", "Last Name", 1200));
    before.push_back(column("FirstName", "First Name", 1200));
    before.push_back(column("MiddleName", "Middle Name", 1200));
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace components
