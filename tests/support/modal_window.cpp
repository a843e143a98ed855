#include "support/modal_window.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void CloseNextModalWindowOnceShown() {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
}
