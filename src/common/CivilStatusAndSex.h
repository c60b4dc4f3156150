#pragma once
// The patient's civil status and sex as every window shows them: the option captions in the order
// of their stored codes, the reading of a stored civil-status code, and the frames of option
// buttons (optCivil0..5, optSex0..1) the patient windows, the charge windows and the result
// windows are built with.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <array>

namespace CivilStatusAndSex {

// The civil-status options; an option's stored code is its index: "0" Child .. "5" Divorced.
inline constexpr std::array<const char*, 6> kCivilStatus{"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
inline constexpr int kSingle = 1;  // the option of a patient whose civil status is not stored
// The sex options, stored "M" and "F".
inline constexpr std::array<const char*, 2> kSex{"Male", "Female"};

// The option of a stored civil-status code: one digit "0".."5", blanks around it allowed; -1 for
// any other text (an empty one included).
inline int CivilStatusOption(const QString& code) {
    const QString c = code.trimmed();
    if (c.size() != 1 || c[0] < QLatin1Char('0') || c[0] > QLatin1Char('5')) return -1;
    return c[0].unicode() - '0';
}

// An option's caption upper-cased, as the walk-in list offers it and the free results print it
// ("WIDOW/ER"); "" for no option.
inline QString CivilStatusWord(int option) {
    return option >= 0 && option < int(kCivilStatus.size()) ? QString::fromLatin1(kCivilStatus[size_t(option)]).toUpper() : QString();
}

// A frame "Civil Status" holding the six options (into `options`, six QRadioButton*), `columns`
// to a row; none chosen.
template <class Options>
QGroupBox* CivilStatusFrame(QWidget* parent, Options& options, int columns) {
    static_assert(sizeof(Options) == sizeof(QRadioButton*) * kCivilStatus.size());
    auto* frame = new QGroupBox(QStringLiteral("Civil Status"), parent);
    auto* grid = new QGridLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < int(kCivilStatus.size()); ++i) {
        options[size_t(i)] = new QRadioButton(QString::fromLatin1(kCivilStatus[size_t(i)]), frame);
        options[size_t(i)]->setObjectName(QStringLiteral("optCivil%1").arg(i));
        group->addButton(options[size_t(i)], i);
        grid->addWidget(options[size_t(i)], i / columns, i % columns);
    }
    return frame;
}

// A frame "Sex" holding Male and Female (into `options`, two QRadioButton*), side by side or one
// above the other; none chosen.
template <class Options>
QGroupBox* SexFrame(QWidget* parent, Options& options, Qt::Orientation orientation) {
    static_assert(sizeof(Options) == sizeof(QRadioButton*) * kSex.size());
    auto* frame = new QGroupBox(QStringLiteral("Sex"), parent);
    auto* box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, frame);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < int(kSex.size()); ++i) {
        options[size_t(i)] = new QRadioButton(QString::fromLatin1(kSex[size_t(i)]), frame);
        options[size_t(i)]->setObjectName(QStringLiteral("optSex%1").arg(i));
        group->addButton(options[size_t(i)], i);
        box->addWidget(options[size_t(i)]);
    }
    return frame;
}

}  // namespace CivilStatusAndSex
