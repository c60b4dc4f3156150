#pragma once
// A readable account of a document's text and formatting, so that two documents compare as one
// string and a failing comparison shows where they differ.
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace richtext_test {

// One line per paragraph: its alignment when not left, then each run as [flags size]text,
// with flags b (bold), i (italics), u (underline) and the size in points as the run shows it.
inline QString describe(const QTextDocument& doc) {
    const double defaultSize = doc.defaultFont().pointSizeF();
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter) out += QStringLiteral("<center>");
        else if (a & Qt::AlignJustify) out += QStringLiteral("<justify>");
        else if (a & Qt::AlignRight) out += QStringLiteral("<right>");
        QString lastTag;  // runs of one format are written as one, however the document split them
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
            const QString tag = QStringLiteral("[%1%2%3 %4]")
                                    .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                                    .arg(f.fontItalic() ? "i" : "")
                                    .arg(f.fontUnderline() ? "u" : "")
                                    .arg(size);
            if (tag != lastTag) out += tag;
            lastTag = tag;
            out += it.fragment().text();
        }
        out += u'\n';
    }
    return out;
}

}  // namespace richtext_test
