/*
 * Helpers for the master windows: a named line edit that can be made read-only, and a filler that
 * lays out a four-column films grid and appends one row per record of a films recordset.
 */
#include "masters/MasterWidgets.h"

#include "common/FormParts.h"
#include "common/ModFunc.h"
#include "db/Recordset.h"
#include "vb/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters {

QLineEdit* NamedBox(QWidget* parent, const char* name, bool readOnly) {
    auto* b = FormParts::NamedBox(parent, name);
    b->setReadOnly(readOnly);
    return b;
}

// setRows(1) cuts the grid back to its heading row first, so each call replaces the films shown
// before. The recordset is then read to its end, and an empty fixedLast puts each record's own
// Amount in the last cell.
void ShowFilms(vb::FlexGrid* grid, db::Recordset films, const QString& lastHeading, Qt::Alignment lastAlignment,
               const QString& fixedLast) {
    grid->setFixedCols(0);
    grid->setCols(4);
    grid->setRows(1);
    grid->setTextMatrix(0, 0, QString());
    grid->setTextMatrix(0, 1, QStringLiteral("Code"));
    grid->setTextMatrix(0, 2, QStringLiteral("Description"));
    grid->setTextMatrix(0, 3, lastHeading);
    grid->setColWidth(0, 200);
    grid->setColAlignment(1, Qt::AlignCenter);
    grid->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColAlignment(3, lastAlignment);
    for (; !films.eof(); films.moveNext())
        grid->AddItem(QStringLiteral("\t") + films.text("Code") + QLatin1Char('\t') + films.text("Description") + QLatin1Char('\t') +
                      (fixedLast.isEmpty() ? films.text("Amount") : fixedLast));
}

}  // namespace masters
