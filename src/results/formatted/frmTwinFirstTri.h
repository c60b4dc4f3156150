#pragma once
// The twin first-trimester report (format code "9"): dating, a fetal survey of twin A and twin B
// side by side, the maternal findings and the final impression.
#include "ResultSheet.h"

class frmTwinFirstTri : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmTwinFirstTri(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
