#pragma once
// The editor of the windows' colour scheme (common/ColorScheme).
#include "common/ColorScheme.h"

#include "vb/Form.h"

class QColorDialog;
class QLabel;
class QPushButton;

// The scheme editor: three swatches, each opening the colour dialog; "&Apply " stores them.
class frmColorScheme : public vb::Form {
    Q_OBJECT
public:
    explicit frmColorScheme(QWidget* parent = nullptr);

    // The swatch colours as they stand (stored values, see ColorScheme::StoredValue).
    quint32 SwatchValue(const QString& key) const;

private:
    struct Swatch {
        QString key;
        QLabel* label;
        quint32 value;
    };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void lblSwatch_Click(Swatch& swatch);
    void setSwatch(Swatch& swatch, quint32 value);
    void cmdApply_Click();

    QLabel* lblTitle;
    QLabel* lblBackColor;
    QLabel* lblBandColor;
    QLabel* lblOther;
    QPushButton* cmdApply;
    QPushButton* cmdClose;
    QColorDialog* CommonDialog1;
    Swatch swatches_[3];
};
