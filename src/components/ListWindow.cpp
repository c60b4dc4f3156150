#include "ListWindow.h"

#include "db/Connection.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"
#include "vb/WaitCursor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
        for (int i = 0; i < int(widths_.size()) && i + 1 < grdList->Cols(); ++i) grdList->setColWidth(i + 1, widths_[size_t(i)]);
        grdList->setColWidth(0, 200);
        if (rows_ > 0) {
            grdList->setRow(1);
            grdList->setCol(1);
        }
    }
    cmdSelect->setEnabled(rows_ > 0);
    lblTotal->setText(QString::number(rows_));
}

void ListWindow::Form_Load() {
    valid_ = false;
    resultCode_.clear();
    txtSearch->setText(initialText_);
    guarded([this] { runList(initialText_); });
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

}  // namespace components
