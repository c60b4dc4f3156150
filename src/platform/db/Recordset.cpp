#include "Recordset.h"

#include "Connection.h"

#include <QLocale>
#include <cmath>

namespace db {

Recordset::Recordset() : cells_(std::make_shared<std::vector<QVariant>>()) {}

Recordset::Recordset(QStringList columns, std::vector<QVariant> cells)
    : columns_(std::move(columns)), cells_(std::make_shared<std::vector<QVariant>>(std::move(cells))) {
    rowCount_ = columns_.isEmpty() ? 0 : int(cells_->size() / size_t(columns_.size()));
}

int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::checkPosition() const {
    if (pos_ < 0 || pos_ >= rowCount_)
        throw Error(QStringLiteral("There is no current record (the list is empty or at its end)."), ErrorKind::NoCurrentRecord);
}

QVariant Recordset::value(int field) const {
    checkPosition();
    if (field < 0 || field >= columns_.size())
        throw Error(QStringLiteral("The result has no field number %1.").arg(field), ErrorKind::MissingObject);
    if (target_ && !target_->pending.empty() && target_->changed[field]) return target_->pending[field];
    return cell(pos_, field);
}

QVariant Recordset::value(const QString& field) const {
    int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The result has no field named %1.").arg(field), ErrorKind::MissingObject);
    return value(i);
}

QString Recordset::toText(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("MM/dd/yyyy"));
        return QLocale::c().toString(dt, QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    }
    default: return v.toString();
    }
}

double Recordset::toNumber(const QVariant& v) {
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: return v.toDouble();
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    default: break;
    }
    // The number the text begins with, as Val() reads it.
    const QString s = v.toString().trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+'))) ++end;
    while (end < s.size() && (s[end].isDigit() || s[end] == QLatin1Char('.') || s[end] == QLatin1Char(','))) ++end;
    QString digits = s.left(end);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    double d = digits.toDouble(&ok);
    return ok ? d : 0;
}

bool Recordset::toBoolean(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return toNumber(v) != 0;
}

QDateTime Recordset::toDateTime(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    static const char* formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                    "yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy", "MM/dd/yyyy h:mm:ss AP",
                                    "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "MM/dd/yy"};
    for (const char* f : formats) {
        QDateTime dt = QLocale::c().toDateTime(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

std::vector<QVariant>& Recordset::writableCells() {
    if (cells_.use_count() > 1) cells_ = std::make_shared<std::vector<QVariant>>(*cells_);
    return *cells_;
}

void Recordset::beginEdit() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    if (target_->pending.empty()) {
        checkPosition();
        target_->original.assign(cells_->begin() + qsizetype(pos_) * columns_.size(),
                                 cells_->begin() + qsizetype(pos_ + 1) * columns_.size());
        target_->pending = target_->original;
        target_->changed.assign(columns_.size(), false);
    }
}

void Recordset::setValue(const QString& field, const QVariant& v) {
    int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The result has no field named %1.").arg(field), ErrorKind::MissingObject);
    beginEdit();
    target_->pending[i] = v;
    target_->changed[i] = true;
}

void Recordset::addNew() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    writableCells().resize(cells_->size() + columns_.size());
    ++rowCount_;
    pos_ = rowCount_ - 1;
    target_->original.assign(columns_.size(), QVariant());
    target_->pending = target_->original;
    target_->changed.assign(columns_.size(), false);
    target_->adding = true;
}

void Recordset::update() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    if (target_->pending.empty()) return;  // nothing changed
    target_->connection->writeBack(*target_, columns_);
    std::copy(target_->pending.begin(), target_->pending.end(), writableCells().begin() + qsizetype(pos_) * columns_.size());
    target_->pending.clear();
    target_->changed.clear();
    target_->adding = false;
}

}  // namespace db
