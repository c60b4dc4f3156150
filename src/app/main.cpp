// Nestovia: the obstetric and gynaecologic ultrasound section's program.
#include "hospital/Hospital.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    // The GStreamer media backend: the other one needs a sound device to start at all.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Nestovia"));
    QApplication::setApplicationName(QStringLiteral("Nestovia"));
    hospital::install(hospital::Data::Demo);
    QLabel placeholder(QStringLiteral("Nestovia"));
    placeholder.show();
    return app.exec();
}
