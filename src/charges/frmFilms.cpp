#include "charges/frmFilms.h"

#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kSizes[7] = {"8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24"};
const QString kNoFilms = QStringLiteral("You have to enter the film sizes.");
}  // namespace

frmFilms::frmFilms(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmFilms"));
    setWindowTitle(QStringLiteral("Films Entry"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    grdTable = new vb::FlexGrid(this);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    txtEntry = new QLineEdit(grdTable->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    QFont bold = txtEntry->font();
    bold.setBold(true);
    txtEntry->setFont(bold);
    txtEntry->setStyleSheet(QStringLiteral("background: palette(tooltip-base);"));
    txtEntry->hide();
    txtEntry->installEventFilter(this);
    connect(txtEntry, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (editing_) grdTable->setTextMatrix(grdTable->Row(), 2, t);
    });

    cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->hide();  // stored hidden; Escape runs it
    connect(cmdSave, &QPushButton::clicked, this, &frmFilms::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFilms::cmdClose_Click);
    connect(grdTable, &vb::FlexGrid::Click, this, &frmFilms::enterCell);
    connect(grdTable, &vb::FlexGrid::RowColChange, this, [this] {
        leaveCell();
        enterCell();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTable);
    layout->addLayout(buttons);
    resize(320, 260);

    grdTable->setCols(3);
    grdTable->setRows(8);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(2);
    loadGrid();
}

void frmFilms::setFilm(int n, short v) {
    if (n < 1 || n > 7) return;
    films_[size_t(n - 1)] = v;
    loadGrid();
}

void frmFilms::loadGrid() {
    grdTable->setTextMatrix(0, 0, QStringLiteral("Film Code"));
    grdTable->setTextMatrix(0, 1, QStringLiteral("Film Size"));
    grdTable->setTextMatrix(0, 2, QStringLiteral("Films Used"));
    for (int r = 1; r <= 7; ++r) {
        grdTable->setTextMatrix(r, 0, QString::number(r));
        grdTable->setTextMatrix(r, 1, QString::fromLatin1(kSizes[r - 1]));
        grdTable->setTextMatrix(r, 2, QString::number(films_[size_t(r - 1)]));
    }
}

void frmFilms::Form_Load() {
    // The counts as handed in: Cancel gives these back.
    handedIn_ = films_;
    closing_ = false;
    loadGrid();
}

void frmFilms::enterCell() {
    if (grdTable->Row() < 1 || grdTable->Col() != 2) {
        const QSignalBlocker quiet(grdTable);
        grdTable->setCol(2);
    }
    const QModelIndex index = grdTable->model()->index(grdTable->Row() - 1, 0);
    editing_ = false;
    txtEntry->setText(grdTable->TextMatrix(grdTable->Row(), 2));
    editing_ = true;
    txtEntry->setGeometry(grdTable->visualRect(index));
    txtEntry->show();
    txtEntry->setFocus();
    txtEntry->selectAll();
}

void frmFilms::leaveCell() {
    editing_ = false;
    txtEntry->hide();
}

void frmFilms::moveTo(int row) {
    leaveCell();
    {
        const QSignalBlocker quiet(grdTable);
        grdTable->setRow(row);
    }
    enterCell();
}

bool frmFilms::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = grdTable->Row();
        if (key == Qt::Key_Up) {
            if (row > 1) moveTo(row - 1);
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (row < 7) moveTo(row + 1);
            return true;
        }
    }
    return vb::Form::eventFilter(watched, event);
}

bool frmFilms::readCounts(std::array<short, 7>& counts) {
    int aboveZero = 0;
    for (int r = 1; r <= 7; ++r) {
        const double v = vb::Val(grdTable->TextMatrix(r, 2));
        if (v > 0) ++aboveZero;
        const double whole = vb::Round(v);
        if (whole < -32768 || whole > 32767) {
            vb::MsgBox(QStringLiteral("The count of film size %1 is out of range.").arg(QString::fromLatin1(kSizes[r - 1])),
                       vb::vbCritical);
            return false;
        }
        counts[size_t(r - 1)] = short(whole);
    }
    if (aboveZero == 0) {
        vb::MsgBox(kNoFilms, vb::vbCritical);
        return false;
    }
    return true;
}

void frmFilms::cmdSave_Click() {
    std::array<short, 7> counts{};
    if (!readCounts(counts)) return;
    films_ = counts;
    closing_ = true;
    accept();
}

void frmFilms::cmdClose_Click() {
    // Cancel gives back the counts as they were handed in and closes without a check.
    films_ = handedIn_;
    closing_ = true;
    vb::Form::reject();
}

void frmFilms::reject() { cmdClose_Click(); }

void frmFilms::closeEvent(QCloseEvent* e) {
    // The close box cancels, as the Cancel button does.
    if (!closing_) cmdClose_Click();
    e->accept();
}
