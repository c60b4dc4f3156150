#include "TemplateFill.h"

db::Statement fillSlots(const db::Statement& statement, const QVector<QPair<QString, QString>>& replacements) {
    QVariantList values;
    values.reserve(statement.values().size());
    for (const QVariant& v : statement.values()) {
        if (!db::isSlot(v)) {
            values << v;
            continue;
        }
        // The slot's own pattern, read through the one public way of filling it.
        QString text = db::Statement(db::Statement::Kind::Query, QString(), {v}).withCriteria(QStringLiteral("##")).values().first().toString();
        // Placeholders are replaced in the order given: a value put in by an earlier one is looked at
        // again by the later ones, so the typed text goes last.
        for (const auto& r : replacements) text.replace(r.first, r.second);
        values << text;
    }
    return db::Statement(statement.kind(), statement.text(), values);
}
