#pragma once
// Fills the named slots of a pick list's statement template (db::slot("@A"), db::slot("@B") ...)
// with values, in the order given; the values stay bound, never spliced into the text.
#include "db/Statement.h"

#include <QPair>
#include <QVector>

db::Statement fillSlots(const db::Statement& statement, const QVector<QPair<QString, QString>>& replacements);
