/*
 * Modal dialog that edits seven film-size counts kept in films_ and shown through a FilmCountGrid.
 * Form_Load saves the handed-in counts. OK stores new counts only when all seven are in range and
 * at least one is above zero. Cancel, Escape and the close box all put the saved counts back. The
 * closing_ flag keeps closeEvent from cancelling again once OK or Cancel has run.
 */
#include "charges/frmFilms.h"

#include "common/FilmCountGrid.h"

#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoFilms = QStringLiteral("You have to enter the film sizes.");
}  // namespace

frmFilms::frmFilms(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmFilms"));
    setWindowTitle(QStringLiteral("Films Entry"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    // grdTable and txtEntry are the count grid's own widgets, kept under the form's names.
    countGrid_ = new FilmCountGrid(this, QStringLiteral("Films Used"), FilmCountGrid::Typing::Anything);
    grdTable = countGrid_->grid();
    txtEntry = countGrid_->entry();

    cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    // Escape still reaches the hidden button through the reject override.
    cmdClose->hide();  // stored hidden; Escape runs it
    connect(cmdSave, &QPushButton::clicked, this, &frmFilms::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFilms::cmdClose_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdTable);
    layout->addLayout(buttons);
    resize(320, 260);
    loadGrid();
}

void frmFilms::setFilm(int n, short v) {
    // n is 1-based; values outside 1 to 7 are ignored.
    if (n < 1 || n > 7) return;
    films_[size_t(n - 1)] = v;
    loadGrid();
}

void frmFilms::loadGrid() {
    countGrid_->reset();
    for (int r = 1; r <= 7; ++r) countGrid_->setCount(r, QString::number(films_[size_t(r - 1)]));
}

void frmFilms::Form_Load() {
    // The counts as handed in: Cancel gives these back.
    handedIn_ = films_;
    closing_ = false;
    loadGrid();
    countGrid_->moveTo(1);  // the first count takes the typing
}

bool frmFilms::readCounts(std::array<short, 7>& counts) {
    int aboveZero = 0;
    for (int r = 1; r <= 7; ++r) {
        // Val reads the leading number, so text that is not a number counts as 0.
        const double v = vb::Val(countGrid_->count(r));
        if (v > 0) ++aboveZero;
        const double whole = vb::Round(v);
        // Counts must fit a short: 40000 is refused and no count is stored.
        if (whole < -32768 || whole > 32767) {
            vb::MsgBox(QStringLiteral("The count of film size %1 is out of range.").arg(QString::fromLatin1(kFilmSizes[size_t(r - 1)].size)),
                       vb::vbCritical);
            return false;
        }
        counts[size_t(r - 1)] = short(whole);
    }
    // Negative counts are accepted but do not count toward the one required above zero.
    if (aboveZero == 0) {
        vb::MsgBox(kNoFilms, vb::vbCritical);
        return false;
    }
    return true;
}

void frmFilms::cmdSave_Click() {
    std::array<short, 7> counts{};
    if (!readCounts(counts)) return;
    // films_ changes only after all seven counts pass.
    films_ = counts;
    // Set before accept, so the close that follows does not run Cancel.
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
