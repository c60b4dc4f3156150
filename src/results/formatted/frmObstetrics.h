#pragma once
// The obstetric report (format code "2"): fetal survey, amniotic fluid, fetal biometry with the
// weeks of each measure, dating, the "Others" text and the interpretation, on the result sheet.
#include "ResultSheet.h"

class frmObstetrics : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmObstetrics(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
