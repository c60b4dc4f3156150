/*
 * The same film count dialog as films used, bound to the Wasted record, with its own names.
 */
#include "films/frmFilmsWasteEntry.h"

frmFilmsWasteEntry::frmFilmsWasteEntry(db::Connection& connection, QWidget* parent)
    : FilmCountDialog(connection, films::FilmRecord::Wasted, QStringLiteral("frmFilmsWasteEntry"), QStringLiteral("Films Wasted Entry"),
                      QStringLiteral("Wasted"), parent) {}
