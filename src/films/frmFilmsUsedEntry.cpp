#include "films/frmFilmsUsedEntry.h"

frmFilmsUsedEntry::frmFilmsUsedEntry(QWidget* parent)
    : FilmCountDialog(films::FilmRecord::Used, QStringLiteral("frmFilmsUsedEntry"), QStringLiteral("Films Used Editing"),
                      QStringLiteral("Films Used"), parent) {}
