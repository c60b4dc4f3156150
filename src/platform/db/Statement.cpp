/*
 * Builds the statements a window sends, with values kept apart from the text. Pick-list criteria
 * slots travel as a private variant type that withCriteria fills with typed text. render turns a
 * statement into quoted text by passing each value through quote. refuseUnstorable rejects texts
 * that hold a lone surrogate.
 */
#include "Statement.h"

#include "Error.h"

#include "Recordset.h"
#include "Surrogates.h"

namespace db {
namespace {

// A slot travels as a value of its own type, so no typed text can pass for one.
struct CriteriaSlot {
    QString pattern;
    bool operator==(const CriteriaSlot& o) const { return pattern == o.pattern; }
};

}  // namespace
}  // namespace db

// Registers the type so that QVariant can hold it and isSlot can tell it apart by its meta type.
Q_DECLARE_METATYPE(db::CriteriaSlot)

namespace db {

Statement::Statement(Kind kind, QString text, QVariantList values)
    : kind_(kind), text_(std::move(text)), values_(std::move(values)) {}

bool Statement::hasSlot() const {
    for (const QVariant& v : values_)
        if (isSlot(v)) return true;
    return false;
}

Statement Statement::withCriteria(const QString& criteria) const {
    // Works on a copy, so the statement keeps its slots for the next criteria.
    Statement filled = *this;
    for (QVariant& v : filled.values_) {
        if (isSlot(v)) {
            QString pattern = v.value<CriteriaSlot>().pattern;
            // Every "##" is replaced: "##%" filled with ab gives ab%. The value becomes a plain
            // QString, so isSlot no longer matches it.
            v = pattern.replace(QStringLiteral("##"), criteria);
        }
    }
    return filled;
}

QString quote(const QVariant& v) {
    // A slot that was never filled shows as its pattern in quotes.
    if (isSlot(v)) return QLatin1Char('\'') + v.value<CriteriaSlot>().pattern + QLatin1Char('\'');
    if (v.isNull()) return QStringLiteral("NULL");
    QString text = Recordset::toText(v);
    // For example, O'Neil becomes 'O''Neil'.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString Statement::render() const {
    if (kind_ == Kind::Procedure) {
        QStringList parts;
        parts.reserve(values_.size());
        for (const QVariant& v : values_) parts << quote(v);
        // proc("p", {"a","b"}) renders as p 'a','b', and with no values just p.
        return parts.isEmpty() ? text_ : text_ + QLatin1Char(' ') + parts.join(QLatin1Char(','));
    }
    // Replace each ? outside a quoted literal by its quoted value.
    QString out;
    out.reserve(text_.size() + 16 * values_.size());
    int next = 0;
    bool inLiteral = false;
    for (QChar c : text_) {
        // A doubled apostrophe toggles twice, so the literal state comes out unchanged.
        if (c == QLatin1Char('\'')) inLiteral = !inLiteral;
        // Any ? past the last value stays as it is in the output.
        if (c == QLatin1Char('?') && !inLiteral && next < values_.size()) {
            out += quote(values_[next++]);
            continue;
        }
        out += c;
    }
    return out;
}

Statement proc(const QString& name, const QVariantList& values) {
    return Statement(Statement::Kind::Procedure, name, values);
}

Statement sql(const QString& text, const QVariantList& values) {
    return Statement(Statement::Kind::Query, text, values);
}

QVariant slot(const QString& pattern) { return QVariant::fromValue(CriteriaSlot{pattern}); }

bool isSlot(const QVariant& v) { return v.metaType() == QMetaType::fromType<CriteriaSlot>(); }

void refuseUnstorable(const QVariantList& values) {
    // Only string values are checked; values of any other type pass.
    for (const QVariant& v : values)
        if (v.typeId() == QMetaType::QString && platform::hasLoneSurrogate(v.toString()))
            throw Error(QStringLiteral("A text holds half of a character that is written in two parts (as a paste cut in the middle of "
                                       "one can leave), which cannot be stored: nothing was sent. Type the text again without it."),
                        ErrorKind::BadValue);
}

}  // namespace db
