// The yardstick of the start-up benchmark: a plain Qt Widgets program whose only window is a small
// dialog like the login (two boxes, two buttons). Once the dialog has been drawn it writes
// "on the screen" to the file named by its argument and ends.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString file) : file_(std::move(file)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, qApp, [file = file_] {
            QFile out(file);
            if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write("dialog on the screen\n");
            out.close();
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QString file_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint watch(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("plain_dialog.txt"));
    app.installEventFilter(&watch);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Log in"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("User ID"), new QLineEdit(&dialog));
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), &dialog));
    form->addRow(buttons);
    return dialog.exec();
}
