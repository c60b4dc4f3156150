#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// One statement as a window sends it: a stored-procedure call or a plain query, with its values
// carried apart from its text. Values are always bound, never spliced into the text.
class Statement {
public:
    enum class Kind { Procedure, Query };

    Statement() = default;
    Statement(Kind kind, QString text, QVariantList values);

    Kind kind() const { return kind_; }
    bool isProcedure() const { return kind_ == Kind::Procedure; }
    const QString& text() const { return text_; }
    const QVariantList& values() const { return values_; }

    // A pick list's query carries a criteria slot (see db::slot); this fills every slot with the typed text.
    bool hasSlot() const;
    Statement withCriteria(const QString& criteria) const;

    // A statement that may only read (a report's table): the embedded database refuses to run it
    // when it would change anything.
    Statement& readingOnly() { readingOnly_ = true; return *this; }
    bool isReadingOnly() const { return readingOnly_; }

    // The classic text form: values in single quotes with apostrophes doubled, Null as NULL.
    // For logs and tests only; nothing ever executes this text.
    QString render() const;

private:
    Kind kind_ = Kind::Query;
    QString text_;
    QVariantList values_;
    bool readingOnly_ = false;
};

// RADIOLOGY..spOB_SaveOutCharge 'a','b' -> proc("RADIOLOGY..spOB_SaveOutCharge", {"a", "b"})
Statement proc(const QString& name, const QVariantList& values = {});
// A plain query with ? placeholders, in the hospital's SQL dialect (see the embedded rewriter).
Statement sql(const QString& text, const QVariantList& values = {});

// The "##" slot of a pick list's query. The pattern's "##" is replaced by the typed criteria when
// the list runs: slot() gives the criteria as they are, slot("##%") a LIKE prefix.
QVariant slot(const QString& pattern = QStringLiteral("##"));
bool isSlot(const QVariant& v);

// 'text' with apostrophes doubled; NULL for a Null value.
QString quote(const QVariant& v);

// Refuses (a BadValue db::Error) values a database cannot store as they are: a text holding half
// of a character written in two parts (a UTF-16 surrogate without its other half), which would be
// stored with a '?' in its place.
void refuseUnstorable(const QVariantList& values);

}  // namespace db
