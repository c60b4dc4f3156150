#pragma once
// The gynaecologic report with a tubal patency study (format code "7"): the pelvic findings, the
// right and left tube grid, other findings, the HSSG findings and a final impression.
#include "ResultSheet.h"

class frmHSSG : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmHSSG(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
