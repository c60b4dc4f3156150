#pragma once
// The fetal anomalies form: dating, biometry, two series of organ checks and the estimated fetal
// weight, on the result sheet. No window opens it and no format code serves it: its save writes
// no format code to the request.
#include "ResultSheet.h"

class frmFetalAnomalies : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmFetalAnomalies(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
