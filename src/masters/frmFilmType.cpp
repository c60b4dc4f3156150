/*
 * A frameless film picker that lists the department's films in a grid, with a count column. A
 * digit typed in that column replaces its count. Enter or Ok gathers each row's count and column-2
 * text, hands them to masters::PickedFilms, and keeps the result for Films(). Close empties the
 * result and rejects. Form_Load empties the result before refilling the grid, so a reused picker
 * never returns an old choice.
 */
#include "masters/frmFilmType.h"

#include "common/Globals.h"
#include "masters/FilmsMaster.h"
#include "masters/MasterWidgets.h"
#include "vb/FlexGrid.h"
#include "vb/TitleBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
// The grid column holding each film's count; its cells start as "0" when Form_Load fills the grid.
constexpr int kCountColumn = 3;
}

frmFilmType::frmFilmType(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmFilmType"));
    setWindowTitle(QStringLiteral("Films"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("frmFilmType { border: 1px solid black; }"));

    auto* band = new vb::TitleBand(this, QStringLiteral("Films"));

    grdFilms = new vb::FlexGrid(this);
    grdFilms->setObjectName(QStringLiteral("grdFilms"));
    cmdOk = masters::NamedButton(this, "cmdOk", QStringLiteral("&Ok"));
    cmdClose = masters::NamedButton(this, "cmdClose", QStringLiteral("&Close"));
    connectGuarded(cmdOk, &QPushButton::clicked, &frmFilmType::cmdOk_Click);
    connectGuarded(cmdClose, &QPushButton::clicked, &frmFilmType::cmdClose_Click);
    connect(grdFilms, &vb::FlexGrid::KeyPress, this, &frmFilmType::grdFilms_KeyPress);

    auto* list = new QGroupBox(QStringLiteral("List of Films"), this);
    (new QVBoxLayout(list))->addWidget(grdFilms);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(list);
    layout->addLayout(masters::ButtonRow({cmdOk, cmdClose}));
    resize(420, 360);
}

void frmFilmType::Form_Load() {
    films_.clear();
    guarded([this] {
        masters::ShowFilms(grdFilms, masters::FilmsMaster(SQLConnection(), session().DepartmentName).list(), QStringLiteral("No. of Films"),
                           Qt::AlignCenter, QStringLiteral("0"));
    });
}

void frmFilmType::grdFilms_KeyPress(int& keyAscii) {
    // Enter is consumed so the grid does not act on it, and then it works as Ok.
    if (keyAscii == 13) {
        keyAscii = 0;
        cmdOk_Click();
        return;
    }
    // A count is one digit: each digit typed replaces it.
    if (grdFilms->Col() == kCountColumn && grdFilms->Row() >= 1 && keyAscii >= '0' && keyAscii <= '9') {
        grdFilms->setTextMatrix(grdFilms->Row(), kCountColumn, QString(QChar(keyAscii)));
        keyAscii = 0;
    }
}

void frmFilmType::cmdOk_Click() {
    std::vector<std::pair<QString, QString>> counted;
    // Row 0 is the header, so rows from 1 on are paired as (count text, column 2 text).
    for (int r = 1; r < grdFilms->Rows(); ++r)
        counted.emplace_back(grdFilms->TextMatrix(r, kCountColumn), grdFilms->TextMatrix(r, 2));
    films_ = masters::PickedFilms(counted);
    accept();
}

void frmFilmType::cmdClose_Click() {
    films_.clear();
    reject();
}
