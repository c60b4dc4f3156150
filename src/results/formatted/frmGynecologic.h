#pragma once
// The gynaecologic report (format code "6"): dating, cycle day, the pelvic findings, a remarks box
// kept as RTF and the interpretation, in the gynaecologic store.
#include "ResultSheet.h"

class frmGynecologic : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmGynecologic(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
