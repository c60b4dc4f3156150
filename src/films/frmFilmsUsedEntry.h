#pragma once
// "Films Used Editing": the films used by one request, by film size. Opened by the film road of
// the main window and by the result windows:
//     frmFilmsUsedEntry w(connection, this);
//     w.setRequestNum(requestNumber);
//     vb::showModal(&w);
//     if (w.Valid()) ... w.Film1() to w.Film7()
#include "films/FilmCountDialog.h"

class frmFilmsUsedEntry : public films::FilmCountDialog {
    Q_OBJECT
public:
    explicit frmFilmsUsedEntry(db::Connection& connection, QWidget* parent = nullptr);
};
