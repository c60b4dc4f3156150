/*
 * Builds the films-used window from the shared film count dialog, bound to the request's Used film
 * record.
 */
#include "films/frmFilmsUsedEntry.h"

frmFilmsUsedEntry::frmFilmsUsedEntry(db::Connection& connection, QWidget* parent)
    : FilmCountDialog(connection, films::FilmRecord::Used, QStringLiteral("frmFilmsUsedEntry"), QStringLiteral("Films Used Editing"),
                      QStringLiteral("Films Used"), parent) {}
