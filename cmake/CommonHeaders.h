// The Qt and standard headers every source file of the program may use without naming them: the
// same list is precompiled when precompiled headers are on, and included first when they are off.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>
#include <QHash>
#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>
#include <functional>
