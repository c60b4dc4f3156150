#pragma once
// The congenital anomaly scan (format code "3"): fetal survey and biometry, a fetal anatomy survey
// page, the "Others" text and the interpretation, on the result sheet.
#include "ResultSheet.h"

class frmCongenital : public results::ResultSheet {
    Q_OBJECT
public:
    explicit frmCongenital(QWidget* parent = nullptr);
    static results::SheetDescription description();
};
