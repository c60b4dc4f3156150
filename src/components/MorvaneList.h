#pragma once
// The list window of the code search component.
#include "ListWindow.h"

namespace Morvane {

class MorvaneList : public components::ListWindow {
    Q_OBJECT
public:
    MorvaneList(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
};

}  // namespace Morvane
