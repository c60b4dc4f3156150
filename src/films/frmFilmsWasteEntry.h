#pragma once
// "Films Wasted Entry": the films wasted on one request, by film size.
#include "films/FilmCountDialog.h"

class frmFilmsWasteEntry : public films::FilmCountDialog {
    Q_OBJECT
public:
    explicit frmFilmsWasteEntry(db::Connection& connection, QWidget* parent = nullptr);
};
