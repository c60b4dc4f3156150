#pragma once
// The list window of the patient search component.
#include "ListWindow.h"

namespace Ferrago {

class FerragoList : public components::ListWindow {
    Q_OBJECT
public:
    FerragoList(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
};

}  // namespace Ferrago
