#pragma once
// The biophysical profile (format code "4"): fetal survey, amniotic fluid, biometry with the weeks of
// each measure, the four profile observations, the "Others" text and the final impression.
#include "ResultSheet.h"

class frmBiophysical : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmBiophysical(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
