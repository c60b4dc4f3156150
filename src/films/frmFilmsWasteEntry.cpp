#include "films/frmFilmsWasteEntry.h"

frmFilmsWasteEntry::frmFilmsWasteEntry(QWidget* parent)
    : FilmCountDialog(films::FilmRecord::Wasted, QStringLiteral("frmFilmsWasteEntry"), QStringLiteral("Films Wasted Entry"),
                      QStringLiteral("Wasted"), parent) {}
